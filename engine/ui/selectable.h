#pragma once

#include <glm/vec2.hpp>

#include "engine/scene/component.h"

namespace engine {

class EventSystem;

// A control that touches can press: the event system hands a touch to the nearest control at or above the
// topmost raycast target under the finger, and only while that control is interactable.
class Selectable : public Component {
 public:
  bool interactable = true;

  bool IsInteractable() const { return interactable && IsActiveAndEnabled(); }

 protected:
  Selectable() = default;

  friend class EventSystem;
  virtual void OnPointerDown(glm::vec2 /*screenPoint*/) {}
  virtual void OnDrag(glm::vec2 /*screenPoint*/) {}
  // `overThis`: the finger was lifted over this control (false when the touch was cancelled).
  virtual void OnPointerUp(glm::vec2 /*screenPoint*/, bool /*overThis*/) {}
};

}  // namespace engine
