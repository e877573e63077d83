#include "game/ui/ui_animation_controller.h"

#include "engine/scene/scene_object.h"
#include "game/core/required_reference.h"
#include "game/ui/gui_controller.h"

namespace game {

void UIAnimationController::Start() { GuiController = game::GuiController::Instance(); }

void UIAnimationController::SetAnimateLabel(const std::string& labelText) {
  game::GuiController& gui = Required(GuiController, "GuiController");
  Required(gui.AnimationTextObject, "AnimationTextObject").SetActive(true);
  Required(gui.AnimationText, "AnimationText").text = labelText;
  AnimatedLabelShown.Raise(labelText);
}

}  // namespace game
