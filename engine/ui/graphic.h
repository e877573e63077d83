#pragma once

#include <glm/vec2.hpp>
#include <glm/vec4.hpp>

#include "engine/scene/component.h"

namespace engine {

class RectTransform;

// Something an interface draws in its object's rectangle. Only raycast targets stop pointers: they decide whether
// a point is over the interface and which control a touch reaches. Transparency does not matter for that, so a
// see-through overlay must not be a target.
class Graphic : public Component {
 public:
  glm::vec4 color{1.0f};  // red, green, blue, alpha, each 0..1
  bool raycastTarget = true;

  // Null when the object has no rectangle; such a graphic is neither drawn nor hit.
  RectTransform* Rectangle() const;
  // Active, enabled, a raycast target, and its rectangle contains the screen point.
  bool IsHitAt(glm::vec2 screenPoint) const;

 protected:
  Graphic() = default;
};

}  // namespace engine
