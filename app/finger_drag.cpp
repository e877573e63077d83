/*
 * Acts as one finger, number 0, on the input: pressed at the screen's centre, moved by steps added
 * to the remembered position, then lifted.
 */
#include "app/finger_drag.h"

#include "engine/input/input.h"
#include "engine/render/screen.h"

namespace app {

void FingerDrag::PressAtScreenCentre() {
  position_ = glm::vec2(engine::Screen::Width(), engine::Screen::Height()) * 0.5f;
  input_.PressFinger(0, position_);
  down_ = true;
}

void FingerDrag::DragBy(glm::vec2 step) {
  position_ += step;
  input_.MoveFinger(0, position_);
}

void FingerDrag::Lift() {
  input_.ReleaseFinger(0);
  down_ = false;
}

}  // namespace app
