/*
 * Fits root canvases to the screen and lists them in draw order. Enabling and disabling keep a
 * shared list of canvases, which the draw-order functions filter down to roots. On each Update a
 * root places its own transform through Apply and lays out its children in the rectangle that
 * returns; a nested canvas does nothing there.
 */
#include "engine/ui/canvas.h"

#include <algorithm>
#include <cmath>
#include <optional>

#include "engine/render/screen.h"
#include "engine/scene/scene_object.h"
#include "engine/ui/rect_transform.h"

namespace engine {

namespace {
// Enabled canvases in the order they were enabled.
std::vector<Canvas*>& EnabledCanvases() {
  static std::vector<Canvas*> canvases;
  return canvases;
}

glm::vec2 ScreenSize() { return {static_cast<float>(Screen::Width()), static_cast<float>(Screen::Height())}; }
}  // namespace

float Canvas::ScaleFactor() const {
  const glm::vec2 screen = ScreenSize();
  if (screen.x <= 0.0f || screen.y <= 0.0f || referenceResolution.x <= 0.0f || referenceResolution.y <= 0.0f) {
    return 1.0f;
  }
  const float match = std::clamp(matchWidthOrHeight, 0.0f, 1.0f);
  // Blending logarithms makes opposite changes cancel: twice the reference width and half its
  // height give 1 and -1, so a match of 0.5 yields 2^0 = 1, where averaging the ratios would give
  // 1.25.
  const float logWidth = std::log2(screen.x / referenceResolution.x);
  const float logHeight = std::log2(screen.y / referenceResolution.y);
  return std::exp2(logWidth + (logHeight - logWidth) * match);
}

glm::vec2 Canvas::Size() const { return ScreenSize() / ScaleFactor(); }

bool Canvas::IsRoot() const {
  for (const Transform* t = GetTransform().Parent(); t; t = t->Parent()) {
    if (const Canvas* above = t->Owner().GetComponent<Canvas>(); above && above->Enabled()) return false;
  }
  return true;
}

Rect Canvas::Apply() const {
  Transform& t = GetTransform();
  const float scale = ScaleFactor();
  const glm::vec3 centre(ScreenSize() * 0.5f, 0.0f);
  const Transform* parent = t.Parent();
  // Written only when they differ, so a steady canvas leaves the transforms below untouched.
  const glm::vec3 localCentre = parent ? parent->InverseTransformPoint(centre) : centre;
  if (t.LocalPosition() != localCentre) t.SetLocalPosition(localCentre);
  const glm::quat upright = parent ? glm::inverse(parent->Rotation()) : glm::quat(1.0f, 0.0f, 0.0f, 0.0f);
  if (t.LocalRotation() != upright) t.SetLocalRotation(upright);
  // Dividing by the parent's scale cancels it: a factor of 2 under a parent scaled by 4 needs a
  // local scale of 0.5. An axis with parent scale 0 is left undivided.
  const glm::vec3 parentScale = parent ? parent->LossyScale() : glm::vec3(1.0f);
  glm::vec3 localScale(scale);
  for (int axis = 0; axis < 3; ++axis) {
    if (parentScale[axis] != 0.0f) localScale[axis] /= parentScale[axis];
  }
  if (t.LocalScale() != localScale) t.SetLocalScale(localScale);
  const glm::vec2 half = Size() * 0.5f;
  return {-half, half};
}

std::vector<Canvas*> Canvas::RootsInDrawOrder() {
  std::vector<Canvas*> roots;
  ForEachRootInDrawOrder([&roots](Canvas& canvas) { roots.push_back(&canvas); });
  return roots;
}

// Ascending sorting orders, each visited in enabling order: a pass per distinct order over the few canvases
// there are, where a sort would want a buffer.
void Canvas::ForEachRootInDrawOrder(const std::function<void(Canvas&)>& visit) {
  // This is the live list, so the visitor must not enable or disable a canvas, which would change
  // it during the loop. Orders 5, 0, 5 take one pass for 0 and one for both 5s, then the search
  // finds nothing higher and returns.
  const std::vector<Canvas*>& canvases = EnabledCanvases();
  std::optional<int> previous;
  while (true) {
    std::optional<int> next;
    for (const Canvas* canvas : canvases) {
      const int order = canvas->sortingOrder;
      if ((!previous || order > *previous) && (!next || order < *next) && canvas->IsRoot()) next = order;
    }
    if (!next) return;
    for (Canvas* canvas : canvases) {
      if (canvas->sortingOrder == *next && canvas->IsRoot()) visit(*canvas);
    }
    previous = next;
  }
}

void Canvas::OnEnable() { EnabledCanvases().push_back(this); }

void Canvas::OnDisable() { std::erase(EnabledCanvases(), this); }

void Canvas::Update() {
  if (IsRoot()) LayOutChildren(GetTransform(), Apply());
}

}  // namespace engine
