#pragma once

#include "game/player/character_controller_behaviour.h"

namespace game {

// The player's character in a level.
class CharacterController : public CharacterControllerBehaviour {};

}  // namespace game
