#pragma once

#include "engine/ui/selectable.h"
#include "engine/ui/ui_event.h"

namespace engine {

// A control that raises onClick when a finger goes down and comes up on it. Touches reach it through a raycast
// target on its object or below it, usually an image.
class Button : public Selectable {
 public:
  using ClickedEvent = UIEvent<void>;

  ClickedEvent onClick;

  // What a finished tap does; nothing while the button is not interactable.
  void Click();

 protected:
  void OnPointerUp(glm::vec2 screenPoint, bool overThis) override;
};

}  // namespace engine
