#pragma once

#include "game/player/input_controller_behaviour.h"

namespace game {

// Turns the first touch of the platform's list into the game's touch events, once per frame; other fingers are
// ignored.
class InputController : public InputControllerBehaviour {
 public:
  // Listener of TouchBegan: raises TouchingAnEmptySpace unless touch 0 (or, without a touch, the default
  // pointer) is over an interface element.
  void RegisteringClicksOnAnEmptySpaceOnTheScreen();

 protected:
  void Start() override;
  void Update() override;
};

}  // namespace game
