#include "game/ui/ui_animation_controller.h"

#include "engine/scene/scene_object.h"
#include "game/core/required_reference.h"
#include "game/ui/gui_controller.h"

namespace game {

void UIAnimationController::Start() { GuiController = game::GuiController::Instance(); }

void UIAnimationController::SetAnimateLabel(const std::string& labelText) {
  game::GuiController& gui = Required(GuiController, "GuiController");
  gui.SetShown(Required(gui.AnimationTextObject, "AnimationTextObject"), true);
  Required(gui.AnimationText, "AnimationText").SetText(labelText);
  AnimatedLabelShown.Raise(labelText);
}

engine::AsyncVoid UIAnimationController::RednessScreenEffect() {
  const engine::Ref<UIAnimationController> self(this);
  const engine::Ref<engine::Image> overlay(
      &Required(Required(GuiController, "GuiController").RednessScreen, "RednessScreen"));
  co_await SmoothChangeOfTransparencyImage(*overlay, 0.4f, 0.25f);
  // The awaited primitive outlives this component and the overlay; without them there is nothing to fade back.
  if (!self || !overlay) co_return;
  co_await SmoothChangeOfTransparencyImage(*overlay, 0.0f, 0.1f);
}

}  // namespace game
