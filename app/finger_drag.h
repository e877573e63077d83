#pragma once

#include <glm/vec2.hpp>

namespace engine {
class Input;
}

namespace app {

// Finger 0 held down at the screen centre and dragged by relative steps, frame by frame: the gesture of an aim,
// shared by the script's aims and the autoplay player.
class FingerDrag {
 public:
  explicit FingerDrag(engine::Input& input) : input_(input) {}

  // The press shows as Began, which carries no movement: the first drag comes with the next frame.
  void PressAtScreenCentre();
  void DragBy(glm::vec2 step);
  void Lift();
  bool Down() const { return down_; }

 private:
  engine::Input& input_;
  glm::vec2 position_{0.0f};
  bool down_ = false;
};

}  // namespace app
