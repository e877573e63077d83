#pragma once

namespace engine::content {
class Registry;
}

namespace game {

// Declares the movement components, their authored fields, events and callable operations to the content
// registry.
void RegisterMovementComponents(engine::content::Registry& registry);

}  // namespace game
