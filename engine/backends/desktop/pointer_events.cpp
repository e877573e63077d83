// Desktop backend: pointers into touches. (see pointer_events.h)

#include "engine/backends/desktop/pointer_events.h"

#include <algorithm>

#include <glm/common.hpp>

#include <SDL2/SDL_events.h>
#include <SDL2/SDL_touch.h>

#include "engine/input/input.h"

namespace engine {

// Turns mouse and touch events into presses, moves and releases of numbered fingers on the input.
// mouseDown_ and touches_ record what is down, and Apply checks them so that a motion or lift
// without a known press is dropped. Mouse positions are scaled from window to drawable size, while
// touches arrive as fractions and need only the drawable size. Both conversions flip y, because
// SDL measures it from the top.
void PointerEvents::SetSizes(glm::ivec2 windowSize, glm::ivec2 drawableSize) {
  // At least 1 on each axis, so FromWindow never divides by zero.
  windowSize_ = glm::max(windowSize, glm::ivec2(1));
  drawableSize_ = glm::max(drawableSize, glm::ivec2(1));
}

glm::vec2 PointerEvents::FromWindow(int x, int y) const {
  const glm::vec2 scale = glm::vec2(drawableSize_) / glm::vec2(windowSize_);
  // In an 800x600 window with a 1600x1200 drawable, mouse (10, 599) is on the bottom row and
  // becomes (20, 0).
  return glm::vec2(static_cast<float>(x), static_cast<float>(windowSize_.y - 1 - y)) * scale;
}

glm::vec2 PointerEvents::FromNormalised(float x, float y) const {
  return glm::vec2(x, 1.0f - y) * glm::vec2(drawableSize_);
}

bool PointerEvents::TouchHolds(int fingerId) const {
  return std::any_of(touches_.begin(), touches_.end(),
                     [fingerId](const TouchFinger& f) { return f.fingerId == fingerId; });
}

const PointerEvents::TouchFinger* PointerEvents::FindTouch(std::int64_t touchId, std::int64_t sdlFingerId) const {
  const auto found = std::find_if(touches_.begin(), touches_.end(), [&](const TouchFinger& f) {
    // SDL's finger ids are told apart per touch device, so both ids must match.
    return f.touchId == touchId && f.sdlFingerId == sdlFingerId;
  });
  return found == touches_.end() ? nullptr : &*found;
}

// With the mouse down and a touch holding 1, the next touch gets 2; once finger 1 lifts, 1 is
// given out again.
int PointerEvents::FreeTouchFingerId() const {
  int id = 0;
  while ((id == kMouseFinger && mouseDown_) || TouchHolds(id)) ++id;
  return id;
}

void PointerEvents::Apply(const SDL_Event& event, Input& input) {
  switch (event.type) {
    case SDL_MOUSEBUTTONDOWN:
    case SDL_MOUSEBUTTONUP: {
      // Mouse events SDL makes up from touches would be the same finger twice.
      if (event.button.which == SDL_TOUCH_MOUSEID || event.button.button != SDL_BUTTON_LEFT) return;
      if (event.type == SDL_MOUSEBUTTONDOWN) {
        if (mouseDown_ || TouchHolds(kMouseFinger)) return;
        input.PressFinger(kMouseFinger, FromWindow(event.button.x, event.button.y));
        mouseDown_ = true;
      } else if (mouseDown_) {
        // Moved first, so the finger is released where the button came up even if no motion event
        // reported that position.
        input.MoveFinger(kMouseFinger, FromWindow(event.button.x, event.button.y));
        input.ReleaseFinger(kMouseFinger);
        mouseDown_ = false;
      }
      return;
    }
    case SDL_MOUSEMOTION:
      if (event.motion.which == SDL_TOUCH_MOUSEID || !mouseDown_) return;
      input.MoveFinger(kMouseFinger, FromWindow(event.motion.x, event.motion.y));
      return;
    case SDL_FINGERDOWN: {
      const SDL_TouchFingerEvent& f = event.tfinger;
      // A repeated down for a known finger would otherwise take a second id.
      if (FindTouch(f.touchId, f.fingerId)) return;
      const int id = FreeTouchFingerId();
      touchSeen_ = true;
      touches_.push_back({f.touchId, f.fingerId, id});
      input.PressFinger(id, FromNormalised(f.x, f.y));
      return;
    }
    case SDL_FINGERMOTION:
    case SDL_FINGERUP: {
      const SDL_TouchFingerEvent& f = event.tfinger;
      const TouchFinger* touch = FindTouch(f.touchId, f.fingerId);
      if (!touch) return;
      // Copied because touch points into touches_, whose elements shift during the erase below.
      const int id = touch->fingerId;
      input.MoveFinger(id, FromNormalised(f.x, f.y));
      if (event.type == SDL_FINGERUP) {
        input.ReleaseFinger(id);
        std::erase_if(touches_, [id](const TouchFinger& t) { return t.fingerId == id; });
      }
      return;
    }
    default:
      return;
  }
}

void PointerEvents::CancelAll(Input& input) {
  if (mouseDown_) input.CancelFinger(kMouseFinger);
  mouseDown_ = false;
  for (const TouchFinger& touch : touches_) input.CancelFinger(touch.fingerId);
  // Later motions and lifts of these fingers find no entry and are ignored until a new press.
  touches_.clear();
}

}  // namespace engine
