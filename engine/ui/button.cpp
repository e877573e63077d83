#include "engine/ui/button.h"

namespace engine {

void Button::Click() {
  if (IsInteractable()) onClick.Invoke();
}

void Button::OnPointerUp(glm::vec2 /*screenPoint*/, bool overThis) {
  if (overThis) Click();
}

}  // namespace engine
