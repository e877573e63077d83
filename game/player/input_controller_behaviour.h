#pragma once

#include "game/core/game_event.h"
#include "game/core/singleton_behaviour.h"
#include "game/core/touch_stage.h"

namespace game {

class InputController;

// State and events of the touch input manager; the polling lives in InputController.
class InputControllerBehaviour : public SingletonBehaviour<InputController> {
 public:
  class TouchStatusHasChangedEvent : public GameEvent<TouchStage> {};
  // Declared for authored data; the empty-space event itself carries no argument.
  class TouchingAnEmptySpaceEvent : public GameEvent<int> {};

  TouchStatusHasChangedEvent TouchStatusHasChanged;
  GameEvent<> TouchBegan;
  GameEvent<> TouchMoved;
  GameEvent<> TouchEnded;
  GameEvent<> TouchingAnEmptySpace;

  // One device vibration, only while "Vibration" is stored as exactly 1.
  void Vibrate();
  // Raises TouchBegan as a real touch would, without TouchStatusHasChanged; for interface controls.
  void TouchOccurred();
};

}  // namespace game
