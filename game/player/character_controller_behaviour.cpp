#include "game/player/character_controller_behaviour.h"

// The creation step this base inherits reads the registered instance as the derived manager.
#include "game/player/character_controller.h"

namespace game {

void CharacterControllerBehaviour::Start() { SetLives(3); }

void CharacterControllerBehaviour::SetLives(int value) {
  pLives = value;
  NumberOfLivesHasChanged.Raise(value);
}

}  // namespace game
