#pragma once

#include "engine/scene/object.h"
#include "game/core/game_event.h"

namespace game {

class AIBrain;

// Raised with the brain of an enemy that a shot or a blast killed.
class HitTargetEvent : public GameEvent<engine::Ref<AIBrain>> {};

}  // namespace game
