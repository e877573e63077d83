#pragma once

#include "engine/routines/continuation.h"
#include "engine/routines/routine.h"
#include "engine/scene/component.h"
#include "game/core/game_event.h"

namespace game {

// Raises NecessaryTimeHasPassed once the finger has stayed off the screen for TimeToTrigger seconds after
// being lifted; every lift restarts the wait and a new touch cancels it.
class InputTrigger : public engine::Component {
 public:
  GameEvent<> TouchStageBegan;
  GameEvent<> TouchStageEnded;
  float TimeToTrigger = 5.0f;  // seconds of scaled game time
  GameEvent<> NecessaryTimeHasPassed;

  engine::Routine UsageDelay(float delay);
  // Ends the round's use of the trigger: no pending wait fires and touches raise nothing until re-enabled.
  void Deactivation();

 protected:
  void Update() override;

 private:
  engine::RoutineHandle DelayRoutine;
};

}  // namespace game
