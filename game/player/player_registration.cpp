#include "game/player/player_registration.h"

#include "engine/content/registry.h"
#include "game/player/character_controller.h"
#include "game/player/input_controller.h"
#include "game/player/input_trigger.h"
#include "game/player/rotating_the_object_when_touch.h"

namespace game {

void RegisterPlayerComponents(engine::content::Registry& registry) {
  registry.Component<InputController>("InputController")
      .Field("_dontDestroyOnLoad", &InputController::_dontDestroyOnLoad)
      .Event("TouchStatusHasChanged", &InputController::TouchStatusHasChanged)
      .Event("TouchBegan", &InputController::TouchBegan)
      .Event("TouchMoved", &InputController::TouchMoved)
      .Event("TouchEnded", &InputController::TouchEnded)
      .Event("TouchingAnEmptySpace", &InputController::TouchingAnEmptySpace)
      .Operation("Vibrate", &InputController::Vibrate)
      .Operation("TouchOccurred", &InputController::TouchOccurred);

  registry.Component<InputTrigger>("InputTrigger")
      .Field("TimeToTrigger", &InputTrigger::TimeToTrigger)
      .Event("TouchStageBegan", &InputTrigger::TouchStageBegan)
      .Event("TouchStageEnded", &InputTrigger::TouchStageEnded)
      .Event("NecessaryTimeHasPassed", &InputTrigger::NecessaryTimeHasPassed)
      .Operation("Deactivation", &InputTrigger::Deactivation);

  registry.Component<CharacterController>("CharacterController")
      .Field("_dontDestroyOnLoad", &CharacterController::_dontDestroyOnLoad)
      .Field("pLives", &CharacterControllerBehaviour::pLives)
      .Event("NumberOfLivesHasChanged", &CharacterController::NumberOfLivesHasChanged);

  using Rig = RotatingTheObjectWhenTouch;
  // Operations take one parameter at most, so the timed forms with their delay are reached through TiltToGround
  // and TiltToAlignment; the overloads of one parameter get names of their own.
  registry.Component<Rig>("RotatingTheObjectWhenTouch")
      .Field("IsActive", &Rig::IsActive)
      .Field("AutoaimMode", &Rig::AutoaimMode)
      .Field("AimSensitivitySpeed", &Rig::AimSensitivitySpeed)
      .Field("Sensitivity", &Rig::Sensitivity)
      .Field("yCurrent", &Rig::yCurrent)
      .Field("yMaxLimit", &Rig::yMaxLimit)
      .Field("xCurrent", &Rig::xCurrent)
      .Field("xMaxLimit", &Rig::xMaxLimit)
      .Field("PositionSightWhileMovingObject", &Rig::PositionSightWhileMovingObject)
      .Field("ZeroPosition", &Rig::ZeroPosition)
      .Operation("SetActivity", &Rig::SetActivity)
      .Operation("TiltToGround", &Rig::TiltToGround)
      .Operation("TiltToAlignment", &Rig::TiltToAlignment)
      .Operation("SetAimingTarget", static_cast<void (Rig::*)(engine::Transform*)>(&Rig::SetAimingTarget))
      .Operation("SetStandardAimingTarget", static_cast<void (Rig::*)(bool)>(&Rig::SetAimingTarget))
      .Operation("SetFixItAtCertainAngleForYAxis",
                 static_cast<void (Rig::*)(bool)>(&Rig::SetFixItAtCertainAngleForYAxis));
}

}  // namespace game
