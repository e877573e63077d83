#pragma once

namespace engine::content {
class Registry;
}

namespace game {

// Declares the player components, their authored fields, events and callable operations to the content registry.
void RegisterPlayerComponents(engine::content::Registry& registry);

}  // namespace game
