/*
 * Turns a release over the button into a click event.
 */
#include "engine/ui/button.h"

namespace engine {

void Button::Click() {
  if (IsInteractable()) onClick.Raise();
}

void Button::OnPointerUp(glm::vec2 /*screenPoint*/, bool overThis) {
  if (overThis) Click();
}

}  // namespace engine
