/*
 * Finds what is on top by walking the paint order backwards, so the first match is the last one
 * drawn. A touch goes from a screen point to the topmost graphic and then up its parents to a
 * control, while the name search walks canvases and their objects in reverse.
 */
#include "engine/ui/ui_raycast.h"

#include "engine/scene/scene_object.h"
#include "engine/ui/canvas.h"
#include "engine/ui/graphic.h"
#include "engine/ui/rect_transform.h"
#include "engine/ui/selectable.h"

namespace engine {

namespace {

// Children are drawn over their parent, so they are searched first, last sibling first, and the
// object itself comes after them. An inactive object rules out its whole branch.
SceneObject* LastNamedInDrawOrder(SceneObject& object, std::string_view name) {
  if (!object.ActiveInHierarchy()) return nullptr;
  const auto& children = object.GetTransform().Children();
  for (auto it = children.rbegin(); it != children.rend(); ++it) {
    if (SceneObject* found = LastNamedInDrawOrder((*it)->Owner(), name)) return found;
  }
  if (object.Name() == name && object.GetComponent<RectTransform>()) return &object;
  return nullptr;
}

}  // namespace

std::vector<Graphic*> GraphicsInDrawOrder() {
  std::vector<Graphic*> graphics;
  GraphicsInDrawOrder(graphics);
  return graphics;
}

void GraphicsInDrawOrder(std::vector<Graphic*>& graphics) {
  graphics.clear();
  Canvas::ForEachRootInDrawOrder([&graphics](Canvas& canvas) { canvas.Owner().AppendComponentsInChildren(graphics); });
  // The removal keeps the remaining graphics in order, which the backward search relies on.
  std::erase_if(graphics, [](const Graphic* graphic) { return !graphic->IsActiveAndEnabled(); });
}

Graphic* TopmostGraphicAt(glm::vec2 screenPoint) {
  const std::vector<Graphic*> graphics = GraphicsInDrawOrder();
  for (auto it = graphics.rbegin(); it != graphics.rend(); ++it) {
    if ((*it)->IsHitAt(screenPoint)) return *it;
  }
  return nullptr;
}

Selectable* SelectableAt(glm::vec2 screenPoint) {
  const Graphic* hit = TopmostGraphicAt(screenPoint);
  for (const Transform* t = hit ? &hit->GetTransform() : nullptr; t; t = t->Parent()) {
    for (Selectable* control : t->Owner().GetComponents<Selectable>()) {
      // The interactable flag is not tested here, so a control with it switched off still claims
      // the touch instead of passing it to a control above.
      if (control->IsActiveAndEnabled()) return control;
    }
  }
  return nullptr;
}

std::optional<glm::vec2> ScreenCentreOf(const SceneObject& object) {
  if (!object.ActiveInHierarchy()) return std::nullopt;
  const RectTransform* rect = object.GetComponent<RectTransform>();
  if (!rect) return std::nullopt;
  return rect->WorldRect().Centre();
}

SceneObject* FindInterfaceObject(std::string_view name) {
  const std::vector<Canvas*> canvases = Canvas::RootsInDrawOrder();
  for (auto it = canvases.rbegin(); it != canvases.rend(); ++it) {
    if (SceneObject* found = LastNamedInDrawOrder((*it)->Owner(), name)) return found;
  }
  return nullptr;
}

}  // namespace engine
