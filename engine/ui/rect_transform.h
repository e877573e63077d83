#pragma once

#include <optional>

#include <glm/vec2.hpp>

#include "engine/scene/component.h"
#include "engine/ui/rect.h"

namespace engine {

// The rectangle of an interface object, laid out inside its parent's rectangle (canvas units).
//
// The anchors mark fractions (0..1) of the parent's rectangle; the rectangle's size is the anchored span plus
// sizeDelta, and its pivot (a fraction of its own size) sits at anchoredPosition from the anchor point picked by
// the pivot. The object's transform carries the result: its local x and y are the pivot's place in the parent,
// its scale (and rotation) apply to the rectangle. A move of the transform from outside (a tween, a script
// setting the world position) is taken into the anchored position at the next layout, so both always agree.
// Until its first layout the anchored position decides where the transform goes. On the object of a root canvas
// the rectangle is the canvas's own and these fields are not used.
//
// Layout runs when the rectangle is created, whenever it is read, and each frame for everything below a root
// canvas, so a change of the screen size reaches every transform.
class RectTransform : public Component {
 public:
  glm::vec2 anchorMin{0.5f};
  glm::vec2 anchorMax{0.5f};
  glm::vec2 pivot{0.5f};
  glm::vec2 sizeDelta{100.0f};

  glm::vec2 AnchoredPosition() const;
  void SetAnchoredPosition(glm::vec2 value);

  // In this object's local units, around its pivot.
  Rect LocalRect() const;
  // On the screen in pixels: the bounds of the local rectangle through the object's world transform.
  Rect WorldRect() const;
  // Exact also for scaled and turned rectangles; a rectangle scaled to nothing contains no point.
  bool ContainsScreenPoint(glm::vec2 point) const;

  // Layout steps, used by the canvas's pass over its hierarchy: where the pivot goes inside the parent's
  // rectangle `frame`, and the rectangle this one takes there.
  void Place(const Rect& frame) const;
  Rect RectWithin(const Rect& frame) const;

 protected:
  void Awake() override;

 private:
  // Lays out this rectangle and those above it; returns the local rectangle.
  Rect LayOut() const;

  mutable glm::vec2 anchoredPosition_{0.0f};
  // The local x and y the last layout gave the transform, to tell moves from outside.
  mutable std::optional<glm::vec2> placed_;
};

// Lays out every rectangle below `parent`, whose children are laid out in `frame`; inactive ones too.
void LayOutChildren(const Transform& parent, const Rect& frame);

}  // namespace engine
