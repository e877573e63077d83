/*
 * Answers whether a graphic takes a touch at a screen point, checking its flags before the
 * rectangle is laid out and tested.
 */
#include "engine/ui/graphic.h"

#include "engine/scene/scene_object.h"
#include "engine/ui/rect_transform.h"

namespace engine {

RectTransform* Graphic::Rectangle() const { return GetComponent<RectTransform>(); }

bool Graphic::IsHitAt(glm::vec2 screenPoint) const {
  if (!raycastTarget || !IsActiveAndEnabled()) return false;
  const RectTransform* rect = Rectangle();
  return rect && rect->ContainsScreenPoint(screenPoint);
}

}  // namespace engine
