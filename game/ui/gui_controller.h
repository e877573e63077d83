#pragma once

#include <string_view>

#include "engine/routines/routine.h"
#include "engine/routines/task.h"
#include "engine/scene/object.h"
#include "engine/scene/scene_object.h"
#include "engine/ui/button.h"
#include "engine/ui/image.h"
#include "engine/ui/text.h"
#include "game/core/common_events.h"
#include "game/core/required_reference.h"
#include "game/loading/scenes_in_build.h"
#include "game/player/character_controller.h"
#include "game/player/input_trigger.h"
#include "game/ui/convert_to_percentages_event.h"
#include "game/ui/gui_controller_extension.h"
#include "game/ui/progress_bar_animator.h"

namespace game {

// Owns the screen interface: the main, settings and gameplay layers, the head-up display, the finish panel and
// the entry point that loads the level to play. The current layer follows the scene loader's events.
class GuiController : public GuiControllerExtension {
 public:
  engine::Ref<engine::SceneObject> MainLayer;
  engine::Ref<engine::Text> Information;
  engine::Ref<engine::SceneObject> SettingsLayer;
  engine::Ref<engine::Image> BackgroundImage;
  engine::Ref<engine::Button> ResumeButton;
  engine::Ref<engine::Button> SoundButton;
  engine::Ref<engine::Button> VibrationButton;
  engine::Ref<engine::Button> AutoSightButton;
  engine::Ref<engine::Button> ResetLevelsButton;
  engine::Ref<engine::Text> ResumeButtonInformation;
  engine::Ref<engine::Text> SoundButtonInformation;
  engine::Ref<engine::Text> VibrationButtonInformation;
  engine::Ref<engine::Text> AutoSightButtonInformation;
  engine::Ref<engine::Text> ResetLevelsButtonInformation;
  engine::Ref<engine::SceneObject> SoundIconOn;
  engine::Ref<engine::SceneObject> SoundIconOff;
  engine::Ref<engine::SceneObject> VibrationButtonOn;
  engine::Ref<engine::SceneObject> VibrationButtonOff;
  engine::Ref<engine::SceneObject> GameplayLayer;
  engine::Ref<engine::SceneObject> ReloadingInformation;
  engine::Ref<engine::SceneObject> InformationAboutNumberBullets;
  engine::Ref<engine::SceneObject> InformationAboutEnemies;
  engine::Ref<engine::SceneObject> FinishPanel;
  engine::Ref<engine::Text> InformationAboutNumberOfBullets;
  engine::Ref<engine::Text> TextAboutBeginningOfRound;
  engine::Ref<engine::Text> TextCountOfEnemies;
  engine::Ref<engine::Text> TextCountHeadshots;
  engine::Ref<engine::Text> TextCountSpentBullets;
  engine::Ref<engine::Text> TextShootingAccuracy;
  engine::Ref<engine::Text> AnimationText;
  engine::Ref<engine::Text> InformationHint;
  engine::Ref<engine::Text> NumberOfCompletedLevels;
  engine::Ref<engine::Text> LevelStatus;
  engine::Ref<engine::Text> CurrentLevel;
  engine::Ref<engine::Text> PreviousLevel;
  engine::Ref<engine::Text> NextLevel;
  engine::Ref<engine::Text> AimSensText;
  engine::Ref<engine::Image> ReloadingProgressbar;
  engine::Ref<engine::Image> RednessScreen;
  engine::Ref<engine::SceneObject> AnimationTextObject;
  engine::Ref<engine::SceneObject> GunSight;
  engine::Ref<engine::SceneObject> MoveToAim;
  engine::Ref<game::InputTrigger> InputTrigger;
  engine::Ref<game::ConvertToPercentagesEvent> AimSensPercentages;
  engine::Ref<game::ProgressBarAnimator> ShootingAccuracyProgressBar;
  // Written by the character of the loaded level; empty on the start screen.
  engine::Ref<game::CharacterController> CharacterController;
  SoundSettingsHaveChangedEvent SoundSettingsHaveChanged;
  VibrationSettingsHaveChangedEvent VibrationSettingsHaveChanged;
  AutosightSettingsHaveChangedEvent AutosightSettingsHaveChanged;
  FloatEvent SensitivityHasChanged;
  GameEvent<> RegisteredATapOnStartScreen;

  UILayers CurrentActiveUILayer() const { return pCurrentActiveUILayer; }
  // Shows the layer, then stores it.
  void SetCurrentActiveUILayer(UILayers layer);

  // Leaves the settings layer for the layer of the scene the loader shows.
  void ShowLayerRelativeToLoadedScene();
  // Raises RegisteredATapOnStartScreen while the main layer is current.
  void CheckingScreenTap();
  // Loads the level stored under "Level" through the scene loader; level 1, with an error line, when the stored
  // value names no level of this build.
  engine::AsyncVoid LoadLevel();
  // true shows the panel over the gameplay layer without storing the layer; false hides it again.
  void ShowFinishPanel(bool value);
  void UpdateInformationAboutCurrentRound();
  void SetInformationAboutNumberOfBullets(int value);
  // The reload indicator, shown while its bar fills from empty over 2 seconds (whatever the weapon's reload
  // time), then hidden. The character runs it; the fill itself runs on this controller.
  engine::Routine ShowProgressOfReloadWeapon();

  // Takes the shot away from the character, if any, and shows the settings layer.
  void ShowSettingsLayer();
  // Each toggles its stored switch and announces the stored value.
  void SwitchOfTheSound();
  void SwitchOfTheVibration();
  void SwitchOfTheAutosight();
  // Stores 1 completed level and hides the reset control; the level numbers follow at the next announcement.
  void ResetDisplayedNumberOfCompletedLevels();

 protected:
  void Start() override;

  // Hides the other layers first and shows the requested one last; None shows nothing. Stores nothing.
  void ShowLayer(UILayers layer);
  void ChangeMainLayerDisplayStatus(bool value);
  void ChangeGameplayLayerDisplayStatus(bool value);
  void ChangeSettingsLayerDisplayStatus(bool value);
  void HideLayerWhenStartLoading(ScenesInBuild scenesInBuild);
  void ShowGameplayLayerAfterSceneLoading(ScenesInBuild scenesInBuild);
  // Puts the settings buttons and captions away and fades the background out.
  void DeactivateUnusedElementsForSettingsLayer();
  // The displays of the three switches: exactly 1 is on, anything else off.
  void ChangeDisplaySoundInformation(int value);
  void ChangeDisplayOfVibrationButtonInformation(int value);
  void ChangeDisplayOfAutosightButtonInformation(int value);
  // Shows the percentage and announces the sensitivity factor it stands for.
  void UpdateAimSens(int percentage);
  // Announces every stored switch (a missing one raises nothing) and writes the level numbers.
  void ApplyStoredSettings();

 private:
  // The start screen shows the main layer, the loader scene none, any level the gameplay layer.
  void ShowLayerOfScene(ScenesInBuild scene);
  // The object of a field, or of a field's component, shown or hidden through SetShown.
  void ShowField(const engine::Ref<engine::SceneObject>& object, std::string_view name, bool value) {
    SetShown(Required(object, name), value);
  }
  template <class C>
  void ShowField(const engine::Ref<C>& component, std::string_view name, bool value) {
    SetShown(Required(component, name).Owner(), value);
  }
};

}  // namespace game
