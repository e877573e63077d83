/*
 * Compares the current character with the remembered one every frame and, on a change, subscribes
 * to the new one's shot events, which then switch the crosshair.
 */
#include "game/ui/crosshair_while_aiming.h"

#include "game/player/character_controller.h"

namespace game {

void CrosshairWhileAiming::Start() { Show(false); }

void CrosshairWhileAiming::Update() {
  const engine::Ref<CharacterController> current = CharacterController::Instance();
  // Without this return the handlers would be subscribed again every frame.
  if (current == _character) return;
  _character = current;
  // Hidden before the null test, so a vanished character also clears the crosshair.
  Show(false);
  if (!current) return;
  current->MakeShotFromWeapon.Subscribe(this, &CrosshairWhileAiming::OnShot);
  current->PossibilityShotHasChanged.Subscribe(this, &CrosshairWhileAiming::OnPossibilityShot);
}

void CrosshairWhileAiming::OnShot(TouchStage stage) {
  if (stage == TouchStage::Began) Show(true);
  if (stage == TouchStage::Ended || stage == TouchStage::Canceled) Show(false);
}

void CrosshairWhileAiming::OnPossibilityShot(bool possible) {
  if (!possible) Show(false);
}

void CrosshairWhileAiming::Show(bool shown) {
  if (Crosshair && Crosshair->ActiveSelf() != shown) Crosshair->SetActive(shown);
}

}  // namespace game
