#pragma once

#include "engine/effects/particle_effect.h"
#include "engine/scene/component.h"
#include "engine/scene/object.h"
#include "engine/scene/scene_object.h"

namespace game {

// The model of an enemy's weapon: where its missiles leave, its muzzle flash and the model object itself.
class Weapon : public engine::Component {
 public:
  // Missiles start at its position and rotation.
  engine::Ref<engine::SceneObject> BulletDeparturePoint;
  engine::Ref<engine::ParticleEffect> WeaponEffect;
  // Shown before the owning weapon's first frame.
  engine::Ref<engine::SceneObject> WeaponTemplate;
};

}  // namespace game
