#pragma once

namespace engine::content {
class Registry;
}

namespace game {

// Declares the battle components, their authored fields, events and callable operations to the content registry,
// and the check that a level can place every enemy it counts.
void RegisterBattleComponents(engine::content::Registry& registry);

}  // namespace game
