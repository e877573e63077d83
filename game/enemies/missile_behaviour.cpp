#include "game/enemies/missile_behaviour.h"

#include "game/core/destroy_countdown.h"
#include "game/core/required_reference.h"

namespace game {

namespace {

constexpr float kSpeedScale = 100.0f;

}  // namespace

void MissileBehaviour::Awake() {
  // Hidden children are searched too: a part may be one that is shown only later.
  if (!DestroyCountdown) DestroyCountdown = GetComponentInChildren<game::DestroyCountdown>(true);
}

void MissileBehaviour::Start() { MoveSpeed *= kSpeedScale; }

void MissileBehaviour::DestoyObject() { Required(DestroyCountdown, "DestroyCountdown").DestoyObject(); }

}  // namespace game
