/*
 * Plays the interface animations on objects held by the GUI controller, using the tween primitives
 * of its base class. Start fetches the controller, sets the prompts pulsing and caches where the
 * settings controls rest; the layer animation needs that cache, because its slides begin and end
 * at the stored positions. Buttons and captions then move in two parallel chains, each awaiting
 * one slide before the next. The component or its objects may go during a wait, so the operations
 * hold references and test them before going on.
 */
#include "game/ui/ui_animation_controller.h"

#include <array>
#include <string_view>

#include "engine/routines/waits.h"
#include "engine/scene/scene_object.h"
#include "engine/tween/ease.h"
#include "game/core/configuration_management_settings.h"
#include "game/core/extension_methods.h"
#include "game/core/required_reference.h"
#include "game/ui/gui_controller.h"

namespace game {
namespace {

// Every settings control flies in from this world x, at the height of the resume control of its kind.
constexpr float kSlideStartX = -185.0f;
constexpr float kButtonSlideTime = 0.5f;
constexpr float kCaptionSlideTime = 0.3f;
constexpr float kBackgroundAlpha = 0.8f;
constexpr float kBackgroundFadeTime = 1.0f;
constexpr int kCompletedLevelsForReset = 2;

constexpr float kLabelGrowth = 1.5f;
constexpr float kLabelGrowthTime = 2.0f;

constexpr float kFlashAlpha = 0.4f;
constexpr float kFlashInTime = 0.25f;
constexpr float kFlashOutTime = 0.1f;

constexpr float kSlowMotionTimeScale = 0.1f;
// PassingTime reads anything at or below -1 as "back to normal speed".
constexpr float kNormalSpeed = -1.0f;

// One control of the settings layer and where it comes to rest.
struct Slide {
  // A reference and not a plain pointer, so that the chain can test whether the control still
  // exists when its turn comes.
  engine::Ref<engine::SceneObject> object;
  glm::vec3 rest;
};

template <class C>
engine::Ref<engine::SceneObject> ObjectOf(const engine::Ref<C>& component, std::string_view name) {
  return &Required(component, name).Owner();
}

glm::vec3 PositionOf(const engine::Ref<engine::SceneObject>& object) { return object->GetTransform().Position(); }

// Replaces only x: a control resting at (40, 120, 0) gets the start point (-185, 120, 0).
glm::vec3 AtSlideStart(glm::vec3 position) { return {kSlideStartX, position.y, position.z}; }

}  // namespace

// The type is written with its namespace because inside this class the plain name means the
// member.
game::GuiController& UIAnimationController::Gui() const { return Required(GuiController, "GuiController"); }

void UIAnimationController::Start() {
  GuiController = game::GuiController::Instance();
  game::GuiController& gui = Gui();
  // The prompt on the start screen may be left out of the content; the round's prompt may not.
  if (gui.Information) StartRoutine(AnimateAnInterfaceObject(gui.Information->Owner()));
  StartRoutine(AnimateAnInterfaceObject(Required(gui.TextAboutBeginningOfRound, "TextAboutBeginningOfRound").Owner()));
  // Has to come before the first StartAnimationOfMovingLayer: until then the stored positions are
  // zero vectors, and the slides would end at the world origin.
  CachingPositionOfButtons();
}

void UIAnimationController::CachingPositionOfButtons() {
  game::GuiController& gui = Gui();
  ResumeButtonInitialPosition = PositionOf(ObjectOf(gui.ResumeButton, "ResumeButton"));
  SoundButtonInitialPosition = PositionOf(ObjectOf(gui.SoundButton, "SoundButton"));
  VibrationButtonInitialPosition = PositionOf(ObjectOf(gui.VibrationButton, "VibrationButton"));
  AutoSightButtonInitialPosition = PositionOf(ObjectOf(gui.AutoSightButton, "AutoSightButton"));
  ResetLevelsButtonInitialPosition = PositionOf(ObjectOf(gui.ResetLevelsButton, "ResetLevelsButton"));
  ResumeButtonInformationInitialPosition =
      PositionOf(ObjectOf(gui.ResumeButtonInformation, "ResumeButtonInformation"));
  VibrationButtonInformationInitialPosition =
      PositionOf(ObjectOf(gui.VibrationButtonInformation, "VibrationButtonInformation"));
  AutoSightButtonInformationInitialPosition =
      PositionOf(ObjectOf(gui.AutoSightButtonInformation, "AutoSightButtonInformation"));
  SoundButtonInformationInitialPosition = PositionOf(ObjectOf(gui.SoundButtonInformation, "SoundButtonInformation"));
  ResetLevelsButtonInformationInitialPosition =
      PositionOf(ObjectOf(gui.ResetLevelsButtonInformation, "ResetLevelsButtonInformation"));
  // One start point serves all the buttons, and another all the captions. A button lower than the
  // resume button therefore moves diagonally: with resume at y 300 and sound at y 200, the sound
  // button goes from (-185, 300) to its own place at y 200.
  ResumeButtonTargetPosition = AtSlideStart(ResumeButtonInitialPosition);
  ResumeButtonInformationTargetPosition = AtSlideStart(ResumeButtonInformationInitialPosition);
}

void UIAnimationController::StartAnimationOfMovingLayer() {
  // Returns at its first wait, so the captions start right behind it and the two chains overlap.
  // Four buttons at 0.5 s take about 2 s, four captions at 0.3 s about 1.2 s, so the captions run
  // ahead of their buttons.
  StartButtonsAnimation();
  StartTextAnimation();
}

engine::AsyncVoid UIAnimationController::StartButtonsAnimation() {
  const engine::Ref<UIAnimationController> self(this);
  game::GuiController& gui = Gui();
  // Started but not awaited: the background fades for 1 s while the first buttons are already
  // sliding.
  StartRoutine(SmoothChangeOfTransparencyImage(Required(gui.BackgroundImage, "BackgroundImage"), kBackgroundAlpha,
                                               kBackgroundFadeTime));
  // Objects and rest positions are collected before the first wait, so the loop needs nothing more
  // from the controller for them.
  const std::array<Slide, 4> slides{{
      {ObjectOf(gui.ResumeButton, "ResumeButton"), ResumeButtonInitialPosition},
      {ObjectOf(gui.SoundButton, "SoundButton"), SoundButtonInitialPosition},
      {ObjectOf(gui.VibrationButton, "VibrationButton"), VibrationButtonInitialPosition},
      {ObjectOf(gui.AutoSightButton, "AutoSightButton"), AutoSightButtonInitialPosition},
  }};
  for (const Slide& slide : slides) {
    // The awaited slides outlive this component and the controls; without them the chain ends.
    if (!self || !slide.object) co_return;
    // Awaiting inside the loop is what makes the buttons arrive one after another.
    co_await SlideIn(*slide.object, ResumeButtonTargetPosition, slide.rest, kButtonSlideTime);
  }
  if (!self) co_return;
  // Read only after the four slides, about 2 s after the start. With a count of 1 the reset
  // control is left as it is; with 2 it slides in as the fifth.
  if (ConfigurationManagementSettings::GetParameter("TotalCompletedLevels") >= kCompletedLevelsForReset) {
    AnimateResetButton();
  }
}

engine::AsyncVoid UIAnimationController::StartTextAnimation() {
  const engine::Ref<UIAnimationController> self(this);
  game::GuiController& gui = Gui();
  const std::array<Slide, 4> slides{{
      {ObjectOf(gui.ResumeButtonInformation, "ResumeButtonInformation"), ResumeButtonInformationInitialPosition},
      {ObjectOf(gui.SoundButtonInformation, "SoundButtonInformation"), SoundButtonInformationInitialPosition},
      {ObjectOf(gui.VibrationButtonInformation, "VibrationButtonInformation"),
       VibrationButtonInformationInitialPosition},
      {ObjectOf(gui.AutoSightButtonInformation, "AutoSightButtonInformation"),
       AutoSightButtonInformationInitialPosition},
  }};
  for (const Slide& slide : slides) {
    if (!self || !slide.object) co_return;
    co_await SlideIn(*slide.object, ResumeButtonInformationTargetPosition, slide.rest, kCaptionSlideTime);
  }
}

engine::AsyncVoid UIAnimationController::AnimateResetButton() {
  const engine::Ref<UIAnimationController> self(this);
  game::GuiController& gui = Gui();
  // Fetched before the wait, so that afterwards the caption can be tested without going through
  // the controller again.
  const engine::Ref<engine::SceneObject> caption =
      ObjectOf(gui.ResetLevelsButtonInformation, "ResetLevelsButtonInformation");
  // Unlike the other controls, the reset button and its caption share one chain: 0.5 s for the
  // button, then 0.3 s for the caption.
  co_await SlideIn(*ObjectOf(gui.ResetLevelsButton, "ResetLevelsButton"), ResumeButtonTargetPosition,
                   ResetLevelsButtonInitialPosition, kButtonSlideTime);
  if (!self || !caption) co_return;
  co_await SlideIn(*caption, ResumeButtonInformationTargetPosition, ResetLevelsButtonInformationInitialPosition,
                   kCaptionSlideTime);
}

engine::Routine UIAnimationController::SlideIn(engine::SceneObject& control, glm::vec3 from, glm::vec3 rest,
                                              float duration) {
  // Shown through the controller first, so that the showing is heard; the slide's own activation then finds it
  // active.
  Gui().SetShown(control, true);
  // This method is no coroutine: the control is shown at the call, while the jump to the start
  // point and the move belong to the returned routine, which the caller has to await.
  return StartTween(control, from, rest, duration, engine::Ease::InCubic);
}

void UIAnimationController::SetAnimateLabel(const std::string& labelText) { StartLabelAnimation(labelText); }

engine::AsyncVoid UIAnimationController::StartLabelAnimation(std::string labelText) {
  const engine::Ref<game::GuiController> gui(&Gui());
  const engine::Ref<engine::SceneObject> container(&Required(gui->AnimationTextObject, "AnimationTextObject"));
  const engine::Ref<engine::Text> label(&Required(gui->AnimationText, "AnimationText"));
  gui->SetShown(*container, true);
  // Deliberately the scale of the moment: a label called while another still grows starts from, and returns to,
  // that larger scale.
  const glm::vec3 scale = label->Owner().GetTransform().LocalScale();
  label->SetText(labelText);
  AnimatedLabelShown.Raise(labelText);
  // A label at scale 1 heads for 1.5 over 2 s, passing that size briefly because of the out-back
  // ease.
  co_await IncreaseSizeEvent(label->Owner(), scale * kLabelGrowth, kLabelGrowthTime);
  // Only the local references are used from here on, so they are tested and the component is not.
  if (!label) co_return;
  // Undoes the growth before hiding, so that the next label does not start from the enlarged
  // scale.
  label->Owner().GetTransform().SetLocalScale(scale);
  if (gui && container) gui->SetShown(*container, false);
}

engine::AsyncVoid UIAnimationController::RednessScreenEffect() {
  const engine::Ref<UIAnimationController> self(this);
  const engine::Ref<engine::Image> overlay(&Required(Gui().RednessScreen, "RednessScreen"));
  RedFlashStarted.Raise();
  co_await SmoothChangeOfTransparencyImage(*overlay, kFlashAlpha, kFlashInTime);
  // The awaited primitive outlives this component and the overlay; without them there is nothing to fade back.
  if (!self || !overlay) co_return;
  // Fades to a fixed 0 and not to an earlier alpha, so the flash ends transparent whatever it
  // started from. The overlay object itself stays active.
  co_await SmoothChangeOfTransparencyImage(*overlay, 0.0f, kFlashOutTime);
}

engine::AsyncVoid UIAnimationController::SlowMotionEffect(float time, float delay) { co_await SlowMotion(time, delay); }

// No test for the component is needed after the waits, as only the parameters and static calls are
// used.
engine::Routine UIAnimationController::SlowMotion(float time, float delay) {
  co_await engine::WaitForSeconds(delay);
  ExtensionMethods::PassingTime(kSlowMotionTimeScale);
  // This wait runs on the slowed clock: a `time` of 0.2 lasts about 2 s of real time.
  co_await engine::WaitForSeconds(time);
  ExtensionMethods::PassingTime(kNormalSpeed);
}

}  // namespace game
