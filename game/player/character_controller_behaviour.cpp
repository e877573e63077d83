#include "game/player/character_controller_behaviour.h"

namespace game {

void CharacterControllerBehaviour::Start() { SetLives(3); }

void CharacterControllerBehaviour::SetLives(int value) {
  pLives = value;
  NumberOfLivesHasChanged.Raise(value);
}

}  // namespace game
