#pragma once

#include <optional>
#include <string_view>
#include <vector>

#include <glm/vec2.hpp>

namespace engine {

class Graphic;
class Selectable;
class SceneObject;

// The graphics of the active interface, first drawn first: root canvases by sorting order, each canvas's
// hierarchy depth first (an object before its children, earlier siblings before later ones), and the graphics of
// one object in component order. Later ones cover earlier ones.
std::vector<Graphic*> GraphicsInDrawOrder();
// The same into a caller's buffer (emptied first), which keeps its capacity: drawing every frame allocates nothing.
void GraphicsInDrawOrder(std::vector<Graphic*>& graphics);

// The topmost raycast target containing the screen point, or null.
Graphic* TopmostGraphicAt(glm::vec2 screenPoint);

// The control a touch at the screen point reaches: the nearest enabled control on the topmost raycast target's object or
// above it. Null over empty screen, and also when the topmost target belongs to no control.
Selectable* SelectableAt(glm::vec2 screenPoint);

// The screen point at the centre of an interface object's rectangle; empty for an object that is not active or
// has no rectangle.
std::optional<glm::vec2> ScreenCentreOf(const SceneObject& object);

// The active interface object with this name that is drawn last (the one on top), inside an enabled canvas.
SceneObject* FindInterfaceObject(std::string_view name);

}  // namespace engine
