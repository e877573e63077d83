#pragma once

#include <string>

#include <glm/vec3.hpp>

#include "engine/routines/routine.h"
#include "engine/routines/task.h"
#include "engine/scene/object.h"
#include "game/core/game_event.h"
#include "game/ui/ui_animation_controller_extension.h"

namespace game {

class GuiController;

// Plays the interface's animations on the GUI controller's objects: the pulse of the two prompts, the slide-in of
// the settings layer, the floating label, the red flash and slow motion. Its asynchronous operations return at
// their first wait and run to their end; callers never wait for them.
class UIAnimationController : public UIAnimationControllerExtension {
 public:
  // Deliberately read by nothing: authored data carries it, and the scale shake takes its strength elsewhere.
  int ShakeScale = 5;

  // Raised with the text of every floating label once its growth starts. Deliberately unheard by the game: it is
  // there for observers such as the trace.
  GameEvent<std::string> AnimatedLabelShown;
  // Raised as each red flash starts. Deliberately unheard by the game.
  GameEvent<> RedFlashStarted;

  // Fades the settings background in and slides its buttons and captions in from the left, one after another;
  // the reset control only from two completed levels.
  void StartAnimationOfMovingLayer();
  // Shows the floating label with this text: it grows to 1.5 times its scale in 2 s, then hides.
  void SetAnimateLabel(const std::string& labelText);
  // The red flash of a hit: the overlay's alpha to 0.4 in a quarter second, then back to 0 in a tenth. A hit
  // during a flash starts a second one beside it.
  engine::AsyncVoid RednessScreenEffect();
  // After `delay` seconds of game time, `time` seconds of game time at a tenth of normal speed.
  engine::AsyncVoid SlowMotionEffect(float time, float delay);

 protected:
  void Start() override;

  // Records where the settings controls rest and the point at the left they slide in from. Once: later layout
  // changes are not picked up.
  void CachingPositionOfButtons();
  engine::AsyncVoid StartButtonsAnimation();
  engine::AsyncVoid StartTextAnimation();
  engine::AsyncVoid AnimateResetButton();
  engine::AsyncVoid StartLabelAnimation(std::string labelText);
  engine::Routine SlowMotion(float time, float delay);

  engine::Ref<game::GuiController> GuiController;
  glm::vec3 ResumeButtonInitialPosition{};
  glm::vec3 SoundButtonInitialPosition{};
  glm::vec3 VibrationButtonInitialPosition{};
  glm::vec3 AutoSightButtonInitialPosition{};
  glm::vec3 ResetLevelsButtonInitialPosition{};
  glm::vec3 ResumeButtonTargetPosition{};
  glm::vec3 ResumeButtonInformationInitialPosition{};
  glm::vec3 SoundButtonInformationInitialPosition{};
  glm::vec3 VibrationButtonInformationInitialPosition{};
  glm::vec3 AutoSightButtonInformationInitialPosition{};
  glm::vec3 ResetLevelsButtonInformationInitialPosition{};
  glm::vec3 ResumeButtonInformationTargetPosition{};

 private:
  game::GuiController& Gui() const;
  // Shows one of the settings controls and slides it from `from` to `rest`, in-cubic.
  engine::Routine SlideIn(engine::SceneObject& control, glm::vec3 from, glm::vec3 rest, float duration);
};

}  // namespace game
