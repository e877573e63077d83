#pragma once

#include "engine/scene/component.h"
#include "engine/scene/object.h"
#include "game/core/touch_stage.h"

namespace game {

class CharacterController;

// Shows the crosshair while the player holds the aim: from the character's MakeShotFromWeapon(Began) to its
// Ended or Canceled, and hides it as soon as the character may not shoot (a touch that ends then raises nothing)
// or is gone with its level. It lives beside the interface, which outlasts every character: it follows whichever
// character is current.
class CrosshairWhileAiming : public engine::Component {
 public:
  engine::Ref<engine::SceneObject> Crosshair;

 protected:
  void Start() override;
  void Update() override;

 private:
  void OnShot(TouchStage stage);
  void OnPossibilityShot(bool possible);
  void Show(bool shown);

  engine::Ref<CharacterController> _character;
};

}  // namespace game
