#include "game/player/player_registration.h"

#include "engine/content/registry.h"
#include "game/player/character_controller.h"
#include "game/player/input_controller.h"
#include "game/player/input_trigger.h"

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
}

}  // namespace game
