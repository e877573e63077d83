/*
 * Scales a missile's speed once, an authored 3 becoming 300, and leaves its removal to a
 * DestroyCountdown, searched for only when none is set already.
 */
#include "game/enemies/missile_behaviour.h"

#include "game/core/destroy_countdown.h"
#include "game/core/required_reference.h"

namespace game {

namespace {

constexpr float kSpeedScale = 100.0f;

}  // namespace

void MissileBehaviour::Awake() {
  if (!DestroyCountdown) DestroyCountdown = GetComponentInChildren<game::DestroyCountdown>();
}

void MissileBehaviour::Start() { MoveSpeed *= kSpeedScale; }

void MissileBehaviour::DestoyObject() { Required(DestroyCountdown, "DestroyCountdown").DestoyObject(); }

}  // namespace game
