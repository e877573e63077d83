#pragma once

#include <string>

#include "engine/routines/task.h"
#include "engine/scene/object.h"
#include "game/core/game_event.h"
#include "game/ui/ui_animation_controller_extension.h"

namespace game {

class GuiController;

// Plays the interface's animations on the GUI controller's objects.
class UIAnimationController : public UIAnimationControllerExtension {
 public:
  // Shows the floating label with this text.
  void SetAnimateLabel(const std::string& labelText);
  // The red flash of a hit: the overlay's alpha to 0.4 in a quarter second, then back to 0 in a tenth. A hit
  // during a flash starts a second one beside it.
  engine::AsyncVoid RednessScreenEffect();

  // Raised with the text of every floating label shown. Deliberately unheard by the game: it is there for observers
  // such as the trace.
  GameEvent<std::string> AnimatedLabelShown;

 protected:
  void Start() override;

  engine::Ref<game::GuiController> GuiController;
};

}  // namespace game
