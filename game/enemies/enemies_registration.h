#pragma once

namespace engine::content {
class Registry;
}

namespace game {

// The enemies' animation, sound, weapons and missiles as content names them.
void RegisterEnemyComponents(engine::content::Registry& registry);

}  // namespace game
