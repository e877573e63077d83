#pragma once

#include "game/core/common_events.h"
#include "game/core/singleton_behaviour.h"

namespace engine::content {
class Registry;
}

namespace game {

class CharacterController;

// State and events of the player's character.
class CharacterControllerBehaviour : public SingletonBehaviour<CharacterController> {
 public:
  IntEvent NumberOfLivesHasChanged;

  int Lives() const { return pLives; }
  // Stores, then raises NumberOfLivesHasChanged on every write; not clamped.
  void SetLives(int value);

 protected:
  friend void RegisterPlayerComponents(engine::content::Registry& registry);

  // Three lives for every new character.
  void Start() override;

  int pLives = 0;
};

}  // namespace game
