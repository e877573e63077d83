#include "game/player/input_trigger.h"

#include "engine/input/input.h"
#include "engine/routines/waits.h"
#include "engine/runtime/engine.h"

namespace game {

void InputTrigger::Update() {
  const engine::Input& input = GetEngine().GetInput();
  if (input.TouchCount() < 1) return;

  switch (input.GetTouch(0).phase) {
    case engine::TouchPhase::Ended:
      if (DelayRoutine) StopRoutine(DelayRoutine);
      DelayRoutine = StartRoutine(UsageDelay(TimeToTrigger));
      TouchStageEnded.Raise();
      break;
    case engine::TouchPhase::Began:
      // The handle stays stored; stopping an ended routine again is harmless.
      if (DelayRoutine) StopRoutine(DelayRoutine);
      TouchStageBegan.Raise();
      break;
    default:
      break;
  }
}

engine::Routine InputTrigger::UsageDelay(float delay) {
  // A wait of its own, not a shared cached one.
  co_await engine::WaitForSeconds(delay);
  NecessaryTimeHasPassed.Raise();
}

void InputTrigger::Deactivation() {
  TouchStageBegan.Raise();
  StopAllRoutines();
  SetEnabled(false);
}

}  // namespace game
