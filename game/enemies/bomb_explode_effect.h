#pragma once

#include "engine/effects/particle_effect.h"
#include "engine/scene/component.h"
#include "engine/scene/object.h"

namespace game {

class DestroyCountdown;

// The blast shown where a barrel went off: plays its particles, then leaves after its own countdown.
class BombExplodeEffect : public engine::Component {
 public:
  // Each one not set is looked up among this object's own components at creation.
  engine::Ref<engine::ParticleEffect> ExplodeEffect;
  engine::Ref<game::DestroyCountdown> DestroyCountdown;

  void PlayAndDestroy();

 protected:
  void Awake() override;
};

}  // namespace game
