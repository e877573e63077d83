#pragma once

#include <string_view>

#include "engine/physics/physics.h"
#include "engine/scene/layer_mask.h"
#include "engine/scene/object.h"
#include "game/core/singleton_behaviour.h"
#include "game/enemies/hit_target_event.h"

namespace game {

class AIBrain;
class Barrel;

// Resolves the player's shot: a ray from this transform along its forward axis, classified by the tag of what it
// hits. An enemy hit anywhere dies (a head hit also counts a headshot), a barrel explodes, a wall takes a mark.
class HitController : public SingletonBehaviour<HitController> {
 public:
  // The one layer the shot can hit.
  engine::LayerMask LayerMask;
  // Raised with the enemy a shot killed.
  HitTargetEvent HitTarget;

  // True when something that reacts to shots was hit.
  bool CheckBulletHitsTarget();
  // False, with nothing else happening, when the enemy is dead already or its brain is missing.
  bool GettingBulletIntoEnemy(const engine::PhysicsHit& hit, const engine::Ref<AIBrain>& brain, bool hitInHead);
  // False for a spent or missing barrel.
  bool GettingBulletIntoBarrel(const engine::Ref<Barrel>& barrel);
  bool GettingBulletIntoWall(const engine::PhysicsHit& hit);

  // "head" or "body": the part of the enemy the latest enemy hit struck, for observers of HitTarget.
  std::string_view PartHit() const { return _partHit; }

 private:
  std::string_view _partHit = "body";
};

}  // namespace game
