/*
 * Carries out an enemy's kill and passes attacks on to its weapon; a kill's bookkeeping is
 * complete before DeathOccurred reaches its listeners.
 */
#include "game/enemies/ai_brain_handler.h"

#include <optional>

#include "engine/runtime/engine.h"
#include "engine/scene/layers.h"
#include "engine/scene/scene_object.h"
#include "game/battle/battle_settings.h"
#include "game/battle/path.h"
#include "game/core/required_reference.h"
#include "game/enemies/unit_weapon.h"

namespace game {

void AIBrainHandler::Start() {
  if (const std::optional<int> layer = GetEngine().GetLayers().Find("AI")) Owner().SetLayer(*layer);
}

void AIBrainHandler::Killed() {
  if (pIsDead) return;
  // Set before the enemy count changes, so a kill triggered from inside that change returns at the
  // check above.
  pIsDead = true;
  BattleSettings& battle = Required(BattleSettings::Instance(), "BattleSettings");
  battle.SetEnemies(battle.Enemies() - 1);
  if (game::Path* path = Path.Get()) {
    if (path->SpawnMode != SpawnMode::ForbiddenToSpawnAgain) path->Open = true;
  }
  Path = {};
  DeathOccurred.Raise();
}

void AIBrainHandler::Attack() { Required(UnitWeapon, "UnitWeapon").Attack(); }

}  // namespace game
