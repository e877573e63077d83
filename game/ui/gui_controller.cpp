#include "game/ui/gui_controller.h"

#include <string>

#include "engine/routines/waits.h"
#include "engine/services/log.h"
#include "game/battle/battle_settings.h"
#include "game/core/configuration_management_settings.h"
#include "game/loading/load_handler.h"
#include "game/core/required_reference.h"
#include "game/player/input_controller.h"
#include "game/ui/ui_animation_controller.h"

namespace game {
namespace {

constexpr float kReloadIndicatorTime = 2.0f;

// The stored level, when the build has it.
ScenesInBuild LevelToPlay(const LoadHandler& loader) {
  const ScenesInBuild stored = ConfigurationManagementSettings::GetLevel();
  if (stored >= ScenesInBuild::Level1 && loader.IsInBuild(stored)) return stored;
  // A settings file from another version, or progress past the levels of this build: the value is kept as it is.
  engine::Log::Error("The stored level " + std::to_string(static_cast<int>(stored)) +
                     " names no level of this build; level 1 is played");
  return ScenesInBuild::Level1;
}

}  // namespace

void GuiController::Start() {
  // The sound is off after every start, whatever an earlier run stored.
  ConfigurationManagementSettings::SetParameter("Sound", 0);
  ConfigurationManagementSettings::ParameterInitialization();
  RegisteredATapOnStartScreen.Subscribe(this, &GuiController::LoadLevel);
  Required(InputController::Instance(), "InputController")
      .TouchingAnEmptySpace.Subscribe(this, &GuiController::CheckingScreenTap);
  LoadHandler& loader = Required(LoadHandler::Instance(), "LoadHandler");
  loader.SceneLoadingHasStarted.Subscribe(this, &GuiController::HideLayerWhenStartLoading);
  loader.LoadProcessComplete.Subscribe(this, &GuiController::ShowGameplayLayerAfterSceneLoading);
}

void GuiController::SetCurrentActiveUILayer(UILayers layer) {
  ShowLayer(layer);
  StoreCurrentLayer(layer);
}

void GuiController::ShowLayer(UILayers layer) {
  switch (layer) {
    case UILayers::MainLayer:
      ChangeSettingsLayerDisplayStatus(false);
      ChangeGameplayLayerDisplayStatus(false);
      ChangeMainLayerDisplayStatus(true);
      Required(GunSight, "GunSight").SetActive(false);
      break;
    case UILayers::SettingsLayer:
      ChangeMainLayerDisplayStatus(false);
      ChangeGameplayLayerDisplayStatus(false);
      ChangeSettingsLayerDisplayStatus(true);
      Required(GunSight, "GunSight").SetActive(false);
      break;
    case UILayers::GameplayLayer:
      ChangeMainLayerDisplayStatus(false);
      ChangeSettingsLayerDisplayStatus(false);
      ChangeGameplayLayerDisplayStatus(true);
      Required(GunSight, "GunSight").SetActive(true);
      break;
    case UILayers::None:
      break;
  }
}

void GuiController::ChangeMainLayerDisplayStatus(bool value) { Required(MainLayer, "MainLayer").SetActive(value); }

void GuiController::ChangeGameplayLayerDisplayStatus(bool value) {
  Required(GameplayLayer, "GameplayLayer").SetActive(value);
}

void GuiController::ChangeSettingsLayerDisplayStatus(bool value) {
  Required(SettingsLayer, "SettingsLayer").SetActive(value);
}

void GuiController::HideLayerWhenStartLoading(ScenesInBuild /*scenesInBuild*/) {
  // Nothing on screen changes while the loader covers it; taps and shots are refused meanwhile.
  StoreCurrentLayer(UILayers::None);
}

void GuiController::ShowGameplayLayerAfterSceneLoading(ScenesInBuild scenesInBuild) { ShowLayerOfScene(scenesInBuild); }

void GuiController::ShowLayerRelativeToLoadedScene() {
  ShowLayerOfScene(Required(LoadHandler::Instance(), "LoadHandler").ActiveScene);
}

void GuiController::ShowLayerOfScene(ScenesInBuild scene) {
  switch (scene) {
    case ScenesInBuild::StartScreen:
      ShowLayer(UILayers::MainLayer);
      StoreCurrentLayer(UILayers::MainLayer);
      break;
    case ScenesInBuild::Loader:
      StoreCurrentLayer(UILayers::None);
      break;
    default:
      ShowLayer(UILayers::GameplayLayer);
      StoreCurrentLayer(UILayers::GameplayLayer);
      break;
  }
}

void GuiController::CheckingScreenTap() {
  if (pCurrentActiveUILayer == UILayers::MainLayer) RegisteredATapOnStartScreen.Raise();
}

engine::AsyncVoid GuiController::LoadLevel() {
  ShowFinishPanel(false);
  LoadHandler& loader = Required(LoadHandler::Instance(), "LoadHandler");
  // While another load runs the loader's task is already complete and this goes straight on.
  co_await loader.LoadSceneAsyncNow(LevelToPlay(loader));
}

void GuiController::ShowFinishPanel(bool value) {
  if (!value) {
    Required(InformationAboutNumberBullets, "InformationAboutNumberBullets").SetActive(true);
    Required(InformationAboutEnemies, "InformationAboutEnemies").SetActive(true);
    Required(FinishPanel, "FinishPanel").SetActive(false);
    return;
  }
  // The current layer is not stored: the character's shot test still sees the gameplay layer.
  ShowLayer(UILayers::GameplayLayer);
  Required(InformationAboutNumberBullets, "InformationAboutNumberBullets").SetActive(false);
  Required(InformationAboutEnemies, "InformationAboutEnemies").SetActive(false);
  Required(GunSight, "GunSight").SetActive(false);
  switch (Required(BattleSettings::Instance(), "BattleSettings").BattleStatus) {
    case BattleStatus::Defeat:
      Required(LevelStatus, "LevelStatus").text = "Defeat";
      break;
    case BattleStatus::Victory:
      Required(LevelStatus, "LevelStatus").text = "AWESOME!";
      break;
    case BattleStatus::InProgress:
      break;
  }
  Required(FinishPanel, "FinishPanel").SetActive(true);
}

void GuiController::UpdateInformationAboutCurrentRound() {
  Required(NumberOfCompletedLevels, "NumberOfCompletedLevels").text =
      std::to_string(ConfigurationManagementSettings::GetParameter("TotalCompletedLevels"));
}

void GuiController::SetInformationAboutNumberOfBullets(int value) {
  Required(InformationAboutNumberOfBullets, "InformationAboutNumberOfBullets").text = std::to_string(value);
}

engine::Routine GuiController::ShowProgressOfReloadWeapon() {
  const engine::Ref<GuiController> self(this);
  engine::Image& bar = Required(ReloadingProgressbar, "ReloadingProgressbar");
  bar.SetFillAmount(0.0f);
  Required(ReloadingInformation, "ReloadingInformation").SetActive(true);
  UIAnimationController& animations = Required(UIAnimationController::Instance(), "UIAnimationController");
  const engine::RoutineHandle fill =
      StartRoutine(animations.SmoothIncreaseFillAmountInImage(bar, kReloadIndicatorTime));
  co_await engine::WaitForRoutine{fill};
  // This routine runs on the character: the controller may have gone with its scene meanwhile.
  if (!self) co_return;
  Required(ReloadingInformation, "ReloadingInformation").SetActive(false);
}

}  // namespace game
