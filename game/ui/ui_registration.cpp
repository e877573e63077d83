/*
 * Fills a content registry with the text names of the UI layer enum and of seven UI component
 * types. Each component gets one chain of calls that pairs a string with a pointer to member, so
 * that code holding only the registry can get from a name to a field, an event or a method. No
 * component is created and no member is read or called here. The strings stand apart from the C++
 * identifiers: renaming a member stops the build until its pointer is updated, but nothing at
 * compile time compares the string with it.
 */
#include "game/ui/ui_registration.h"

#include "engine/content/registry.h"
#include "game/ui/change_scale.h"
#include "game/ui/convert_to_percentages_event.h"
#include "game/ui/crosshair_while_aiming.h"
#include "game/ui/gui_controller.h"
#include "game/ui/progress_bar_animator.h"
#include "game/ui/slider_animation.h"
#include "game/ui/ui_animation_controller.h"

namespace game {

// Everything registered goes into the registry passed in, as the function keeps no state and
// returns nothing. A new UI component needs its header included above and a chain of its own here.
// A member left out of its chain still compiles and works from C++, but this function gives the
// registry no name for it.
void RegisterUiComponents(engine::content::Registry& registry) {
  using UILayers = GuiControllerExtension::UILayers;
  // The enum's names are listed by hand because C++ gives no names for enumerators at run time. An
  // enumerator added to UILayers therefore needs a pair here as well, and the compiler does not
  // report one that is left out. None is listed like the real layers, so the absence of a layer
  // also has a name.
  registry.Enum<UILayers>("UILayers", {{"MainLayer", UILayers::MainLayer},
                                       {"SettingsLayer", UILayers::SettingsLayer},
                                       {"GameplayLayer", UILayers::GameplayLayer},
                                       {"None", UILayers::None}});

  // Fields carry kRequired except for four: _dontDestroyOnLoad, Information, InformationHint and
  // MoveToAim. When adding a field, decide on purpose whether it takes the mark, since leaving the
  // argument out compiles just as well. InformationAboutNumberBullets and
  // InformationAboutNumberOfBullets are two separate members whose names differ by one word, so
  // check which one is meant before editing either row. The eight events are registered apart from
  // the operations: an event is a member that others can listen to, an operation a method that can
  // be called by name.
  registry.Component<GuiController>("GuiController")
      .Field("_dontDestroyOnLoad", &GuiController::_dontDestroyOnLoad)
      .Field("MainLayer", &GuiController::MainLayer, engine::content::kRequired)
      .Field("Information", &GuiController::Information)
      .Field("SettingsLayer", &GuiController::SettingsLayer, engine::content::kRequired)
      .Field("BackgroundImage", &GuiController::BackgroundImage, engine::content::kRequired)
      .Field("ResumeButton", &GuiController::ResumeButton, engine::content::kRequired)
      .Field("SoundButton", &GuiController::SoundButton, engine::content::kRequired)
      .Field("VibrationButton", &GuiController::VibrationButton, engine::content::kRequired)
      .Field("AutoSightButton", &GuiController::AutoSightButton, engine::content::kRequired)
      .Field("ResetLevelsButton", &GuiController::ResetLevelsButton, engine::content::kRequired)
      .Field("ResumeButtonInformation", &GuiController::ResumeButtonInformation, engine::content::kRequired)
      .Field("SoundButtonInformation", &GuiController::SoundButtonInformation, engine::content::kRequired)
      .Field("VibrationButtonInformation", &GuiController::VibrationButtonInformation, engine::content::kRequired)
      .Field("AutoSightButtonInformation", &GuiController::AutoSightButtonInformation, engine::content::kRequired)
      .Field("ResetLevelsButtonInformation", &GuiController::ResetLevelsButtonInformation, engine::content::kRequired)
      .Field("SoundIconOn", &GuiController::SoundIconOn, engine::content::kRequired)
      .Field("SoundIconOff", &GuiController::SoundIconOff, engine::content::kRequired)
      .Field("VibrationButtonOn", &GuiController::VibrationButtonOn, engine::content::kRequired)
      .Field("VibrationButtonOff", &GuiController::VibrationButtonOff, engine::content::kRequired)
      .Field("GameplayLayer", &GuiController::GameplayLayer, engine::content::kRequired)
      .Field("ReloadingInformation", &GuiController::ReloadingInformation, engine::content::kRequired)
      .Field("InformationAboutNumberBullets", &GuiController::InformationAboutNumberBullets, engine::content::kRequired)
      .Field("InformationAboutEnemies", &GuiController::InformationAboutEnemies, engine::content::kRequired)
      .Field("FinishPanel", &GuiController::FinishPanel, engine::content::kRequired)
      .Field("InformationAboutNumberOfBullets", &GuiController::InformationAboutNumberOfBullets, engine::content::kRequired)
      .Field("TextAboutBeginningOfRound", &GuiController::TextAboutBeginningOfRound, engine::content::kRequired)
      .Field("TextCountOfEnemies", &GuiController::TextCountOfEnemies, engine::content::kRequired)
      .Field("TextCountHeadshots", &GuiController::TextCountHeadshots, engine::content::kRequired)
      .Field("TextCountSpentBullets", &GuiController::TextCountSpentBullets, engine::content::kRequired)
      .Field("TextShootingAccuracy", &GuiController::TextShootingAccuracy, engine::content::kRequired)
      .Field("AnimationText", &GuiController::AnimationText, engine::content::kRequired)
      .Field("InformationHint", &GuiController::InformationHint)
      .Field("NumberOfCompletedLevels", &GuiController::NumberOfCompletedLevels, engine::content::kRequired)
      .Field("LevelStatus", &GuiController::LevelStatus, engine::content::kRequired)
      .Field("CurrentLevel", &GuiController::CurrentLevel, engine::content::kRequired)
      .Field("PreviousLevel", &GuiController::PreviousLevel, engine::content::kRequired)
      .Field("NextLevel", &GuiController::NextLevel, engine::content::kRequired)
      .Field("AimSensText", &GuiController::AimSensText, engine::content::kRequired)
      .Field("ReloadingProgressbar", &GuiController::ReloadingProgressbar, engine::content::kRequired)
      .Field("RednessScreen", &GuiController::RednessScreen, engine::content::kRequired)
      .Field("AnimationTextObject", &GuiController::AnimationTextObject, engine::content::kRequired)
      .Field("GunSight", &GuiController::GunSight, engine::content::kRequired)
      .Field("MoveToAim", &GuiController::MoveToAim)
      .Field("InputTrigger", &GuiController::InputTrigger, engine::content::kRequired)
      .Field("AimSensPercentages", &GuiController::AimSensPercentages, engine::content::kRequired)
      .Field("ShootingAccuracyProgressBar", &GuiController::ShootingAccuracyProgressBar, engine::content::kRequired)
      .Event("SoundSettingsHaveChanged", &GuiController::SoundSettingsHaveChanged)
      .Event("VibrationSettingsHaveChanged", &GuiController::VibrationSettingsHaveChanged)
      .Event("AutosightSettingsHaveChanged", &GuiController::AutosightSettingsHaveChanged)
      .Event("SensitivityHasChanged", &GuiController::SensitivityHasChanged)
      .Event("RegisteredATapOnStartScreen", &GuiController::RegisteredATapOnStartScreen)
      .Event("CurrentLayerStored", &GuiController::CurrentLayerStored)
      .Event("VisibilityHasChanged", &GuiController::VisibilityHasChanged)
      .Event("FinishPanelRequested", &GuiController::FinishPanelRequested)
      .Operation("ShowLayerRelativeToLoadedScene", &GuiController::ShowLayerRelativeToLoadedScene)
      .Operation("CheckingScreenTap", &GuiController::CheckingScreenTap)
      .Operation("LoadLevel", &GuiController::LoadLevel)
      .Operation("ShowFinishPanel", &GuiController::ShowFinishPanel)
      .Operation("UpdateInformationAboutCurrentRound", &GuiController::UpdateInformationAboutCurrentRound)
      .Operation("SetInformationAboutNumberOfBullets", &GuiController::SetInformationAboutNumberOfBullets)
      .Operation("ShowSettingsLayer", &GuiController::ShowSettingsLayer)
      .Operation("SwitchOfTheSound", &GuiController::SwitchOfTheSound)
      .Operation("SwitchOfTheVibration", &GuiController::SwitchOfTheVibration)
      .Operation("SwitchOfTheAutosight", &GuiController::SwitchOfTheAutosight)
      .Operation("ResetDisplayedNumberOfCompletedLevels", &GuiController::ResetDisplayedNumberOfCompletedLevels);

  // No field here is marked kRequired, in contrast to most of GuiController's. The two events and
  // three operations are separate lists, and their names do not pair up by spelling:
  // RedFlashStarted and RednessScreenEffect, for example, are two independent entries.
  registry.Component<UIAnimationController>("UIAnimationController")
      .Field("_dontDestroyOnLoad", &UIAnimationController::_dontDestroyOnLoad)
      .Field("ShakeScale", &UIAnimationController::ShakeScale)
      .Event("AnimatedLabelShown", &UIAnimationController::AnimatedLabelShown)
      .Event("RedFlashStarted", &UIAnimationController::RedFlashStarted)
      .Operation("StartAnimationOfMovingLayer", &UIAnimationController::StartAnimationOfMovingLayer)
      .Operation("SetAnimateLabel", &UIAnimationController::SetAnimateLabel)
      .Operation("RednessScreenEffect", &UIAnimationController::RednessScreenEffect);

  // All three fields are kRequired. The first letter of the two Completion names is the Cyrillic
  // letter that looks like a Latin C, both in the string and in the member, so a search typed with
  // a Latin C finds neither. Copy the names instead of retyping them.
  registry.Component<ProgressBarAnimator>("ProgressBarAnimator")
      .Field("AccompanyingDesignation", &ProgressBarAnimator::AccompanyingDesignation, engine::content::kRequired)
      .Field("СompletionLow", &ProgressBarAnimator::СompletionLow, engine::content::kRequired)
      .Field("СompletionHigh", &ProgressBarAnimator::СompletionHigh, engine::content::kRequired)
      .Operation("FillInProgressbarRelativeToPercentage", &ProgressBarAnimator::FillInProgressbarRelativeToPercentage);

  // This component registers no fields, so it has no authored values under this name: it offers
  // one operation to call and one event to listen to.
  registry.Component<ConvertToPercentagesEvent>("ConvertToPercentagesEvent")
      .Event("ConvertedPercentageValueHasChanged", &ConvertToPercentagesEvent::ConvertedPercentageValueHasChanged)
      .Operation("ConvertToPercentages", &ConvertToPercentagesEvent::ConvertToPercentages);

  // The four fields are optional and there is no event. StopMoveEffects is the one operation, so
  // by name the movement can be stopped but not started.
  registry.Component<SliderAnimation>("SliderAnimation")
      .Field("IsActive", &SliderAnimation::IsActive)
      .Field("MainDuration", &SliderAnimation::MainDuration)
      .Field("YAxisOffset", &SliderAnimation::YAxisOffset)
      .Field("MoveStyle", &SliderAnimation::MoveStyle)
      .Operation("StopMoveEffects", &SliderAnimation::StopMoveEffects);

  registry.Component<CrosshairWhileAiming>("CrosshairWhileAiming")
      .Field("Crosshair", &CrosshairWhileAiming::Crosshair);

  // ScaleToOriginalSize needs the cast because a template cannot deduce its parameter from the
  // address of an overloaded member. The cast picks the form that takes no arguments and returns
  // an engine::TweenHandle; changing that signature means changing the cast too. StopScaleEffects
  // is passed without a cast, which works as long as it has a single form.
  registry.Component<ChangeScale>("ChangeScale")
      .Field("ScaleBackTime", &ChangeScale::ScaleBackTime)
      .Field("ScaleMultiplier", &ChangeScale::ScaleMultiplier)
      .Field("ScaleBackEase", &ChangeScale::ScaleBackEase)
      .Field("ContinuousChangeOfSize", &ChangeScale::ContinuousChangeOfSize)
      .Operation("ScaleToOriginalSize",
                 static_cast<engine::TweenHandle (ChangeScale::*)()>(&ChangeScale::ScaleToOriginalSize))
      .Operation("StopScaleEffects", &ChangeScale::StopScaleEffects);
}

}  // namespace game
