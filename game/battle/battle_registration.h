#pragma once

namespace engine::content {
class Registry;
}

namespace game {

// Declares the battle components, their authored fields, events and callable operations to the content registry.
void RegisterBattleComponents(engine::content::Registry& registry);

}  // namespace game
