#pragma once

namespace engine::content {
class Registry;
}

namespace game {

// Declares the camera components, their authored fields, events and callable operations to the content registry.
void RegisterCameraComponents(engine::content::Registry& registry);

}  // namespace game
