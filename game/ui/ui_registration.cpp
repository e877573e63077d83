#include "game/ui/ui_registration.h"

#include "engine/content/registry.h"
#include "game/ui/change_scale.h"
#include "game/ui/convert_to_percentages_event.h"
#include "game/ui/gui_controller.h"
#include "game/ui/progress_bar_animator.h"
#include "game/ui/slider_animation.h"
#include "game/ui/ui_animation_controller.h"

namespace game {

void RegisterUiComponents(engine::content::Registry& registry) {
  using UILayers = GuiControllerExtension::UILayers;
  registry.Enum<UILayers>("UILayers", {{"MainLayer", UILayers::MainLayer},
                                       {"SettingsLayer", UILayers::SettingsLayer},
                                       {"GameplayLayer", UILayers::GameplayLayer},
                                       {"None", UILayers::None}});

  registry.Component<GuiController>("GuiController")
      .Field("_dontDestroyOnLoad", &GuiController::_dontDestroyOnLoad)
      .Field("MainLayer", &GuiController::MainLayer, engine::content::kRequired)
      .Field("Information", &GuiController::Information)
      .Field("SettingsLayer", &GuiController::SettingsLayer, engine::content::kRequired)
      .Field("BackgroundImage", &GuiController::BackgroundImage)
      .Field("ResumeButton", &GuiController::ResumeButton)
      .Field("SoundButton", &GuiController::SoundButton)
      .Field("VibrationButton", &GuiController::VibrationButton)
      .Field("AutoSightButton", &GuiController::AutoSightButton)
      .Field("ResetLevelsButton", &GuiController::ResetLevelsButton)
      .Field("ResumeButtonInformation", &GuiController::ResumeButtonInformation)
      .Field("SoundButtonInformation", &GuiController::SoundButtonInformation)
      .Field("VibrationButtonInformation", &GuiController::VibrationButtonInformation)
      .Field("AutoSightButtonInformation", &GuiController::AutoSightButtonInformation)
      .Field("ResetLevelsButtonInformation", &GuiController::ResetLevelsButtonInformation)
      .Field("SoundIconOn", &GuiController::SoundIconOn)
      .Field("SoundIconOff", &GuiController::SoundIconOff)
      .Field("VibrationButtonOn", &GuiController::VibrationButtonOn)
      .Field("VibrationButtonOff", &GuiController::VibrationButtonOff)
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
      .Field("CurrentLevel", &GuiController::CurrentLevel)
      .Field("PreviousLevel", &GuiController::PreviousLevel)
      .Field("NextLevel", &GuiController::NextLevel)
      .Field("AimSensText", &GuiController::AimSensText)
      .Field("ReloadingProgressbar", &GuiController::ReloadingProgressbar, engine::content::kRequired)
      .Field("RednessScreen", &GuiController::RednessScreen, engine::content::kRequired)
      .Field("AnimationTextObject", &GuiController::AnimationTextObject, engine::content::kRequired)
      .Field("GunSight", &GuiController::GunSight, engine::content::kRequired)
      .Field("MoveToAim", &GuiController::MoveToAim)
      .Field("InputTrigger", &GuiController::InputTrigger, engine::content::kRequired)
      .Field("AimSensPercentages", &GuiController::AimSensPercentages)
      .Field("ShootingAccuracyProgressBar", &GuiController::ShootingAccuracyProgressBar, engine::content::kRequired)
      .Event("SoundSettingsHaveChanged", &GuiController::SoundSettingsHaveChanged)
      .Event("VibrationSettingsHaveChanged", &GuiController::VibrationSettingsHaveChanged)
      .Event("AutosightSettingsHaveChanged", &GuiController::AutosightSettingsHaveChanged)
      .Event("SensitivityHasChanged", &GuiController::SensitivityHasChanged)
      .Event("RegisteredATapOnStartScreen", &GuiController::RegisteredATapOnStartScreen)
      .Event("CurrentLayerStored", &GuiController::CurrentLayerStored)
      .Operation("ShowLayerRelativeToLoadedScene", &GuiController::ShowLayerRelativeToLoadedScene)
      .Operation("CheckingScreenTap", &GuiController::CheckingScreenTap)
      .Operation("LoadLevel", &GuiController::LoadLevel)
      .Operation("ShowFinishPanel", &GuiController::ShowFinishPanel)
      .Operation("UpdateInformationAboutCurrentRound", &GuiController::UpdateInformationAboutCurrentRound)
      .Operation("SetInformationAboutNumberOfBullets", &GuiController::SetInformationAboutNumberOfBullets);

  registry.Component<UIAnimationController>("UIAnimationController")
      .Field("_dontDestroyOnLoad", &UIAnimationController::_dontDestroyOnLoad)
      .Event("AnimatedLabelShown", &UIAnimationController::AnimatedLabelShown)
      .Operation("SetAnimateLabel", &UIAnimationController::SetAnimateLabel)
      .Operation("RednessScreenEffect", &UIAnimationController::RednessScreenEffect);

  registry.Component<ProgressBarAnimator>("ProgressBarAnimator")
      .Field("AccompanyingDesignation", &ProgressBarAnimator::AccompanyingDesignation, engine::content::kRequired)
      .Field("СompletionLow", &ProgressBarAnimator::СompletionLow, engine::content::kRequired)
      .Field("СompletionHigh", &ProgressBarAnimator::СompletionHigh, engine::content::kRequired)
      .Operation("FillInProgressbarRelativeToPercentage", &ProgressBarAnimator::FillInProgressbarRelativeToPercentage);

  registry.Component<ConvertToPercentagesEvent>("ConvertToPercentagesEvent")
      .Event("ConvertedPercentageValueHasChanged", &ConvertToPercentagesEvent::ConvertedPercentageValueHasChanged)
      .Operation("ConvertToPercentages", &ConvertToPercentagesEvent::ConvertToPercentages);

  registry.Component<SliderAnimation>("SliderAnimation")
      .Field("IsActive", &SliderAnimation::IsActive)
      .Field("MainDuration", &SliderAnimation::MainDuration)
      .Field("YAxisOffset", &SliderAnimation::YAxisOffset)
      .Field("MoveStyle", &SliderAnimation::MoveStyle)
      .Operation("StopMoveEffects", &SliderAnimation::StopMoveEffects);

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
