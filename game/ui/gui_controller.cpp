/*
 * Keeps the interface in step with the loader, the stored settings and the battle, mostly through
 * the events Start subscribes to. A tap on the start screen leads to LoadLevel; the loader's
 * events then store None and, after loading, the layer that fits the scene. What is visible and
 * what is stored are separate: ShowLayer changes the first, StoreCurrentLayer the second, and some
 * paths do just one of them. A settings switch changes the store first, then an event carries the
 * stored value to the handlers that redraw captions and icons.
 */
#include "game/ui/gui_controller.h"

#include <string>

#include "engine/routines/waits.h"
#include "engine/services/log.h"
#include "engine/services/settings_store.h"
#include "game/audio/global_audio_listener.h"
#include "game/battle/battle_settings.h"
#include "game/core/configuration_management_settings.h"
#include "game/loading/load_handler.h"
#include "game/player/input_controller.h"
#include "game/ui/ui_animation_controller.h"

namespace game {
namespace {

constexpr float kReloadIndicatorTime = 2.0f;
constexpr float kReturnOfShotAfterSettings = 0.5f;
constexpr float kSettingsBackgroundFadeTime = 1.0f;
// A slider at 20 percent announces a factor of 0.01, at 100 percent 0.05.
constexpr float kSensitivityPerPercent = 0.0005f;

// The stored level, when the build has it.
ScenesInBuild LevelToPlay(const LoadHandler& loader) {
  const ScenesInBuild stored = ConfigurationManagementSettings::GetLevel();
  // The comparison turns away values ordered before the first level, IsInBuild those the build
  // does not contain.
  if (stored >= ScenesInBuild::Level1 && loader.IsInBuild(stored)) return stored;
  // A settings file from another version, or progress past the levels of this build: the value is kept as it is.
  engine::Log::Error("The stored level " + std::to_string(static_cast<int>(stored)) +
                     " names no level of this build; level 1 is played");
  return ScenesInBuild::Level1;
}

// Toggles the stored switch and raises its event with what the store now holds.
void SwitchStoredSetting(const std::string& key, GameEvent<int>& announcement) {
  ConfigurationManagementSettings::ToggleParameter(key);
  announcement.Raise(ConfigurationManagementSettings::GetParameter(key));
}

}  // namespace

void GuiController::Start() {
  // The sound is off after every start, whatever an earlier run stored.
  ConfigurationManagementSettings::SetParameter("Sound", 0);
  ConfigurationManagementSettings::ParameterInitialization();
  // The subscriptions have to precede ApplyStoredSettings at the end of this method: it raises the
  // switch events, and without a handler in place the captions and icons would not take up the
  // stored values.
  SoundSettingsHaveChanged.Subscribe(this, &GuiController::ChangeDisplaySoundInformation);
  VibrationSettingsHaveChanged.Subscribe(this, &GuiController::ChangeDisplayOfVibrationButtonInformation);
  AutosightSettingsHaveChanged.Subscribe(this, &GuiController::ChangeDisplayOfAutosightButtonInformation);
  RegisteredATapOnStartScreen.Subscribe(this, &GuiController::LoadLevel);
  Required(AimSensPercentages, "AimSensPercentages")
      .ConvertedPercentageValueHasChanged.Subscribe(this, &GuiController::UpdateAimSens);
  Required(InputController::Instance(), "InputController")
      .TouchingAnEmptySpace.Subscribe(this, &GuiController::CheckingScreenTap);
  LoadHandler& loader = Required(LoadHandler::Instance(), "LoadHandler");
  loader.SceneLoadingHasStarted.Subscribe(this, &GuiController::HideLayerWhenStartLoading);
  loader.LoadProcessComplete.Subscribe(this, &GuiController::ShowGameplayLayerAfterSceneLoading);
  ApplyStoredSettings();
}

void GuiController::SetCurrentActiveUILayer(UILayers layer) {
  ShowLayer(layer);
  StoreCurrentLayer(layer);
}

void GuiController::ShowLayer(UILayers layer) {
  switch (layer) {
    case UILayers::MainLayer:
      // Hiding the settings layer also puts its buttons away and starts the background fade, so
      // this call does more than the one for the gameplay layer.
      ChangeSettingsLayerDisplayStatus(false);
      ChangeGameplayLayerDisplayStatus(false);
      ChangeMainLayerDisplayStatus(true);
      ShowField(GunSight, "GunSight", false);
      break;
    case UILayers::SettingsLayer:
      ChangeMainLayerDisplayStatus(false);
      ChangeGameplayLayerDisplayStatus(false);
      ChangeSettingsLayerDisplayStatus(true);
      ShowField(GunSight, "GunSight", false);
      Required(UIAnimationController::Instance(), "UIAnimationController").StartAnimationOfMovingLayer();
      break;
    case UILayers::GameplayLayer:
      ChangeMainLayerDisplayStatus(false);
      ChangeSettingsLayerDisplayStatus(false);
      ChangeGameplayLayerDisplayStatus(true);
      ShowField(GunSight, "GunSight", true);
      break;
    // Leaves the screen as it is: the visible layer is not hidden.
    case UILayers::None:
      break;
  }
}

void GuiController::ChangeMainLayerDisplayStatus(bool value) { ShowField(MainLayer, "MainLayer", value); }

void GuiController::ChangeGameplayLayerDisplayStatus(bool value) { ShowField(GameplayLayer, "GameplayLayer", value); }

void GuiController::ChangeSettingsLayerDisplayStatus(bool value) {
  // Runs on every change to the main or gameplay layer, even if the settings layer was not open,
  // so it has to work on elements that are already hidden.
  if (!value) DeactivateUnusedElementsForSettingsLayer();
  ShowField(SettingsLayer, "SettingsLayer", value);
}

void GuiController::DeactivateUnusedElementsForSettingsLayer() {
  ShowField(ResumeButton, "ResumeButton", false);
  ShowField(SoundButton, "SoundButton", false);
  ShowField(VibrationButton, "VibrationButton", false);
  ShowField(ResetLevelsButton, "ResetLevelsButton", false);
  ShowField(AutoSightButton, "AutoSightButton", false);
  ShowField(ResumeButtonInformation, "ResumeButtonInformation", false);
  ShowField(SoundButtonInformation, "SoundButtonInformation", false);
  ShowField(VibrationButtonInformation, "VibrationButtonInformation", false);
  ShowField(ResetLevelsButtonInformation, "ResetLevelsButtonInformation", false);
  ShowField(AutoSightButtonInformation, "AutoSightButtonInformation", false);
  UIAnimationController& animations = Required(UIAnimationController::Instance(), "UIAnimationController");
  // This just starts the fade; the caller goes on to hide the settings layer without waiting the
  // second it takes.
  StartRoutine(animations.SmoothChangeOfTransparencyImage(Required(BackgroundImage, "BackgroundImage"), 0.0f,
                                                          kSettingsBackgroundFadeTime));
}

void GuiController::HideLayerWhenStartLoading(ScenesInBuild /*scenesInBuild*/) {
  // Nothing on screen changes while the loader covers it; taps and shots are refused meanwhile.
  StoreCurrentLayer(UILayers::None);
}

// The scene decides, not the method's name: when the start screen has been loaded, the main layer
// appears.
void GuiController::ShowGameplayLayerAfterSceneLoading(ScenesInBuild scenesInBuild) { ShowLayerOfScene(scenesInBuild); }

void GuiController::ShowLayerRelativeToLoadedScene() {
  const ScenesInBuild scene = Required(LoadHandler::Instance(), "LoadHandler").ActiveScene;
  const bool inLevel = scene != ScenesInBuild::StartScreen && scene != ScenesInBuild::Loader;
  // Gives back, half a second later, the shot that ShowSettingsLayer took away. The start screen
  // and the loader scene are left out, as is a level whose character is gone.
  if (inLevel && CharacterController) {
    CharacterController->ReturnAbilityToShootWithTimeout(kReturnOfShotAfterSettings);
  }
  ShowLayerOfScene(scene);
}

void GuiController::ShowLayerOfScene(ScenesInBuild scene) {
  switch (scene) {
    case ScenesInBuild::StartScreen:
      ShowLayer(UILayers::MainLayer);
      StoreCurrentLayer(UILayers::MainLayer);
      break;
    case ScenesInBuild::Loader:
      // Just the stored value changes here; the layer that was visible stays so.
      StoreCurrentLayer(UILayers::None);
      break;
    // Any scene other than the two above counts as a level, so a further level needs no case of
    // its own.
    default:
      ShowLayer(UILayers::GameplayLayer);
      StoreCurrentLayer(UILayers::GameplayLayer);
      break;
  }
}

void GuiController::CheckingScreenTap() {
  // Once the start of loading has stored None, another tap raises nothing and so does not ask for
  // a second load.
  if (pCurrentActiveUILayer == UILayers::MainLayer) RegisteredATapOnStartScreen.Raise();
}

engine::AsyncVoid GuiController::LoadLevel() {
  // Brings back the bullet and enemy displays that the finish panel of the previous round may have
  // hidden, before the next level starts.
  ShowFinishPanel(false);
  LoadHandler& loader = Required(LoadHandler::Instance(), "LoadHandler");
  // While another load runs the loader's task is already complete and this goes straight on.
  co_await loader.LoadSceneAsyncNow(LevelToPlay(loader));
  // The new level's character hears the switches, and the level numbers follow the store.
  ApplyStoredSettings();
}

void GuiController::ShowFinishPanel(bool value) {
  // Hiding touches neither the layer nor the gun sight. The sight returns with the next
  // ShowLayer(GameplayLayer), which follows when a level has loaded.
  if (!value) {
    ShowField(InformationAboutNumberBullets, "InformationAboutNumberBullets", true);
    ShowField(InformationAboutEnemies, "InformationAboutEnemies", true);
    ShowField(FinishPanel, "FinishPanel", false);
    FinishPanelRequested.Raise(false);
    return;
  }
  // The current layer is not stored: the character's shot test still sees the gameplay layer.
  ShowLayer(UILayers::GameplayLayer);
  ShowField(InformationAboutNumberBullets, "InformationAboutNumberBullets", false);
  ShowField(InformationAboutEnemies, "InformationAboutEnemies", false);
  // Has to come after ShowLayer, which has just switched the sight on for the gameplay layer.
  ShowField(GunSight, "GunSight", false);
  switch (Required(BattleSettings::Instance(), "BattleSettings").BattleStatus) {
    case BattleStatus::Defeat:
      Required(LevelStatus, "LevelStatus").SetText("Defeat");
      break;
    case BattleStatus::Victory:
      Required(LevelStatus, "LevelStatus").SetText("AWESOME!");
      break;
    // The label keeps its earlier text while the battle has no result.
    case BattleStatus::InProgress:
      break;
  }
  ShowField(FinishPanel, "FinishPanel", true);
  // Raised last, so listeners find the panel shown and its text already set.
  FinishPanelRequested.Raise(true);
}

void GuiController::UpdateInformationAboutCurrentRound() {
  Required(NumberOfCompletedLevels, "NumberOfCompletedLevels")
      .SetText(std::to_string(ConfigurationManagementSettings::GetParameter("TotalCompletedLevels")));
}

void GuiController::SetInformationAboutNumberOfBullets(int value) {
  Required(InformationAboutNumberOfBullets, "InformationAboutNumberOfBullets").SetText(std::to_string(value));
}

engine::Routine GuiController::ShowProgressOfReloadWeapon() {
  // Unlike a plain `this`, the reference can be tested after the wait to learn whether the
  // controller still exists.
  const engine::Ref<GuiController> self(this);
  engine::Image& bar = Required(ReloadingProgressbar, "ReloadingProgressbar");
  // Emptied before the indicator appears, so the full bar of an earlier reload does not show.
  bar.SetFillAmount(0.0f);
  ShowField(ReloadingInformation, "ReloadingInformation", true);
  UIAnimationController& animations = Required(UIAnimationController::Instance(), "UIAnimationController");
  const engine::RoutineHandle fill =
      StartRoutine(animations.SmoothIncreaseFillAmountInImage(bar, kReloadIndicatorTime));
  co_await engine::WaitForRoutine{fill};
  // This routine runs on the character: the controller may have gone with its scene meanwhile.
  if (!self) co_return;
  ShowField(ReloadingInformation, "ReloadingInformation", false);
}

void GuiController::ShowSettingsLayer() {
  // The shot goes before the layer changes; on the start screen there is no character to take it
  // from. ShowLayerRelativeToLoadedScene is the counterpart that returns it.
  if (CharacterController) CharacterController->SetPossibilityShot(false);
  ShowLayer(UILayers::SettingsLayer);
  StoreCurrentLayer(UILayers::SettingsLayer);
}

void GuiController::SwitchOfTheSound() { SwitchStoredSetting("Sound", SoundSettingsHaveChanged); }

void GuiController::SwitchOfTheVibration() { SwitchStoredSetting("Vibration", VibrationSettingsHaveChanged); }

void GuiController::SwitchOfTheAutosight() { SwitchStoredSetting("Autosight", AutosightSettingsHaveChanged); }

void GuiController::ChangeDisplaySoundInformation(int value) {
  const bool on = value == 1;
  ShowField(SoundIconOn, "SoundIconOn", on);
  ShowField(SoundIconOff, "SoundIconOff", !on);
  Required(SoundButtonInformation, "SoundButtonInformation").SetText(on ? "Sound: ON" : "Sound: OFF");
  Required(GlobalAudioListener::Instance(), "GlobalAudioListener").TurnOffSound(on);
}

void GuiController::ChangeDisplayOfVibrationButtonInformation(int value) {
  const bool on = value == 1;
  ShowField(VibrationButtonOn, "VibrationButtonOn", on);
  ShowField(VibrationButtonOff, "VibrationButtonOff", !on);
  Required(VibrationButtonInformation, "VibrationButtonInformation").SetText(on ? "Vibration: ON" : "Vibration: OFF");
}

void GuiController::ChangeDisplayOfAutosightButtonInformation(int value) {
  Required(AutoSightButtonInformation, "AutoSightButtonInformation")
      .SetText(value == 1 ? "Auto Sight: ON" : "Auto Sight: OFF");
}

void GuiController::UpdateAimSens(int percentage) {
  Required(AimSensText, "AimSensText").SetText("aim sens " + std::to_string(percentage) + "%");
  // The factor is computed from the rounded whole percentage, so it moves in steps of 0.0005 and
  // agrees with the number on screen.
  SensitivityHasChanged.Raise(static_cast<float>(percentage) * kSensitivityPerPercent);
}

void GuiController::ApplyStoredSettings() {
  const engine::SettingsStore& store = engine::SettingsStore::Current();
  if (store.HasKey("Sound")) SoundSettingsHaveChanged.Raise(store.GetInt("Sound"));
  if (store.HasKey("Vibration")) VibrationSettingsHaveChanged.Raise(store.GetInt("Vibration"));
  if (store.HasKey("Autosight")) AutosightSettingsHaveChanged.Raise(store.GetInt("Autosight"));
  const int completed = ConfigurationManagementSettings::GetParameter("TotalCompletedLevels");
  Required(CurrentLevel, "CurrentLevel").SetText(std::to_string(completed));
  // The three labels show neighbouring numbers: a stored 5 gives 4, 5 and 6, and the 1 written by
  // a reset gives 0, 1 and 2.
  Required(PreviousLevel, "PreviousLevel").SetText(std::to_string(completed - 1));
  Required(NextLevel, "NextLevel").SetText(std::to_string(completed + 1));
}

void GuiController::ResetDisplayedNumberOfCompletedLevels() {
  // Raises no event and rewrites no label, so the old numbers stay on screen until
  // ApplyStoredSettings runs again, for instance at the end of LoadLevel.
  ConfigurationManagementSettings::SetParameter("TotalCompletedLevels", 1);
  ShowField(ResetLevelsButton, "ResetLevelsButton", false);
  ShowField(ResetLevelsButtonInformation, "ResetLevelsButtonInformation", false);
}

}  // namespace game
