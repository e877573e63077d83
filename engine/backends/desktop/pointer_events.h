// Desktop backend: pointers into touches.
// Implements: the mouse as finger 0, and touch-screen fingers from the lowest free id (0 first, as the mouse),
// turned into the input's touch list. Limits: the mouse waits while a touch holds finger 0. Depends on nothing but the core (SDL's events are
// translated by the window).

#pragma once

#include <cstdint>
#include <vector>

#include <glm/vec2.hpp>

union SDL_Event;

namespace engine {

class Input;

// Turns SDL's pointer events into the input's fingers: the left mouse button is finger 0, each touch-screen
// finger gets the lowest free id, so the first one drives finger 0 (and the pointer axes) as the mouse does.
// A mouse press while a touch holds finger 0 is ignored. Positions are drawable pixels with the origin at the bottom left (the
// bottom-left pixel of the window is (0, 0)).
class PointerEvents {
 public:
  static constexpr int kMouseFinger = 0;

  // Window coordinates (mouse events) and drawable pixels can differ on high-density screens.
  void SetSizes(glm::ivec2 windowSize, glm::ivec2 drawableSize);

  // Applies the event when it is a pointer event; other events are ignored.
  void Apply(const SDL_Event& event, Input& input);

  // Cancels every finger that is down, e.g. when the window loses the focus and would miss the lifts.
  void CancelAll(Input& input);

  // A touch-screen finger has touched at least once: the device is phone-like.
  bool TouchSeen() const { return touchSeen_; }

 private:
  struct TouchFinger {
    std::int64_t touchId = 0;
    std::int64_t sdlFingerId = 0;
    int fingerId = 0;
  };
  glm::vec2 FromWindow(int x, int y) const;
  glm::vec2 FromNormalised(float x, float y) const;
  const TouchFinger* FindTouch(std::int64_t touchId, std::int64_t sdlFingerId) const;
  bool TouchHolds(int fingerId) const;
  int FreeTouchFingerId() const;

  glm::ivec2 windowSize_{1};
  glm::ivec2 drawableSize_{1};
  bool mouseDown_ = false;
  bool touchSeen_ = false;
  std::vector<TouchFinger> touches_;
};

}  // namespace engine
