#include "engine/ui/rect_transform.h"

#include <array>
#include <cmath>

#include <glm/glm.hpp>

#include "engine/scene/scene_object.h"
#include "engine/ui/canvas.h"

namespace engine {

namespace {

// Lays out `object` and everything above it; returns the rectangle the object's children are laid out in.
Rect LayOutFrameOf(const Transform* object) {
  if (!object) return {};
  const SceneObject& owner = object->Owner();
  if (const Canvas* canvas = owner.GetComponent<Canvas>(); canvas && canvas->Enabled() && canvas->IsRoot()) {
    return canvas->Apply();
  }
  const Rect parentFrame = LayOutFrameOf(object->Parent());
  if (const RectTransform* rect = owner.GetComponent<RectTransform>()) {
    rect->Place(parentFrame);
    return rect->RectWithin(parentFrame);
  }
  return {};
}

}  // namespace

Rect RectTransform::RectWithin(const Rect& frame) const {
  const glm::vec2 size = frame.Size() * (anchorMax - anchorMin) + sizeDelta;
  return {-pivot * size, (1.0f - pivot) * size};
}

void RectTransform::Place(const Rect& frame) const {
  Transform& transform = GetTransform();
  const glm::vec3 local = transform.LocalPosition();
  const glm::vec2 current(local);
  if (placed_) anchoredPosition_ += current - *placed_;
  const glm::vec2 anchorMinPoint = frame.min + frame.Size() * anchorMin;
  const glm::vec2 anchorMaxPoint = frame.min + frame.Size() * anchorMax;
  const glm::vec2 target = glm::mix(anchorMinPoint, anchorMaxPoint, pivot) + anchoredPosition_;
  if (target != current) transform.SetLocalPosition({target, local.z});
  placed_ = target;
}

Rect RectTransform::LayOut() const { return LayOutFrameOf(&GetTransform()); }

glm::vec2 RectTransform::AnchoredPosition() const {
  LayOut();
  return anchoredPosition_;
}

void RectTransform::SetAnchoredPosition(glm::vec2 value) {
  anchoredPosition_ = value;
  placed_.reset();  // an explicit position wins over a move of the transform not yet taken in
  LayOut();
}

Rect RectTransform::LocalRect() const { return LayOut(); }

Rect RectTransform::WorldRect() const {
  const Rect local = LayOut();
  const glm::mat4& toWorld = GetTransform().LocalToWorld();
  const std::array<glm::vec2, 4> corners{local.min, glm::vec2(local.max.x, local.min.y), local.max,
                                         glm::vec2(local.min.x, local.max.y)};
  Rect bounds{glm::vec2(INFINITY), glm::vec2(-INFINITY)};
  for (const glm::vec2& corner : corners) {
    const glm::vec2 world(toWorld * glm::vec4(corner, 0.0f, 1.0f));
    bounds.min = glm::min(bounds.min, world);
    bounds.max = glm::max(bounds.max, world);
  }
  return bounds;
}

bool RectTransform::ContainsScreenPoint(glm::vec2 point) const {
  const Rect local = LayOut();
  // The rectangle's plane as seen on the screen: local x and y map to screen points through a 2x2 map plus an
  // offset. Its inverse takes the point back into local units; a rectangle squashed to a line has none.
  const glm::mat4& toWorld = GetTransform().LocalToWorld();
  const glm::mat2 onScreen{glm::vec2(toWorld[0]), glm::vec2(toWorld[1])};
  if (glm::determinant(onScreen) == 0.0f) return false;
  const glm::vec2 inLocal = glm::inverse(onScreen) * (point - glm::vec2(toWorld[3]));
  return local.Contains(inLocal);
}

void RectTransform::Awake() { LayOut(); }

void LayOutChildren(const Transform& parent, const Rect& frame) {
  for (const Transform* child : parent.Children()) {
    Rect childFrame;
    if (const RectTransform* rect = child->Owner().GetComponent<RectTransform>()) {
      rect->Place(frame);
      childFrame = rect->RectWithin(frame);
    }
    LayOutChildren(*child, childFrame);
  }
}

}  // namespace engine
