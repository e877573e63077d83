/*
 * Holds what enemy weapons share: the looked-up brain and model, and the cool-down. Attack only
 * sets CoolDownTimeLeft; nothing counts it down until a derived weapon runs CheckCoolDownTime.
 */
#include "game/enemies/unit_weapon.h"

#include <algorithm>

#include "engine/routines/waits.h"
#include "engine/runtime/engine.h"
#include "engine/scene/scene_object.h"
#include "game/core/required_reference.h"
#include "game/enemies/ai_brain.h"
#include "game/enemies/weapon.h"

namespace game {

void UnitWeapon::Awake() {
  if (!Brain) Brain = GetComponentInChildren<game::AIBrain>();
  if (!Weapon) Weapon = GetComponentInChildren<game::Weapon>();
}

void UnitWeapon::Start() {
  if (game::Weapon* weapon = Weapon.Get(); weapon && weapon->WeaponTemplate) weapon->WeaponTemplate->SetActive(true);
}

void UnitWeapon::Attack() {
  if (const game::AIBrain* brain = Brain.Get(); brain && brain->IsDead()) return;
  CoolDownTimeLeft = CoolDownTime;
}

void UnitWeapon::IsDeathStatusChanger(bool value) { Required(Brain, "Brain").SetIsDead(value); }

engine::Routine UnitWeapon::CheckCoolDownTime() {
  const engine::Ref<UnitWeapon> self(this);
  // Tested again after each wait, because the weapon may be destroyed between two frames.
  while (self && self->CoolDownTimeLeft > 0.0f) {
    // The clamp lands the last step on exactly 0: with 0.01 left and a delta of 0.016, -0.006
    // becomes 0 and the loop ends.
    self->CoolDownTimeLeft =
        std::clamp(self->CoolDownTimeLeft - self->GetEngine().DeltaTime(), 0.0f, self->CoolDownTime);
    co_await engine::NextFrame{};
  }
}

game::Weapon* UnitWeapon::GetCurrentWeapon() const { return Weapon.Get(); }

}  // namespace game
