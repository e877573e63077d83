/*
 * Runs an explosion in a fixed order: mark the barrel spent, announce it, work through the
 * colliders in the zone, show the blast, start the countdown. Live barrels in the zone explode by
 * direct recursion, so a neighbour's whole explosion finishes before this one looks at its next
 * collider, and the cleared IsActive flag ends that recursion. ReturnToDefaultState arms the
 * barrel again.
 */
#include "game/enemies/barrel.h"

#include <algorithm>
#include <span>
#include <stdexcept>

#include <glm/vec3.hpp>

#include "engine/runtime/engine.h"
#include "game/core/destroy_countdown.h"
#include "game/core/pool_manager.h"
#include "game/core/required_reference.h"
#include "game/core/shootable_tags.h"
#include "game/enemies/ai_brain.h"
#include "game/enemies/bomb_explode_effect.h"

namespace game {

Barrel::Barrel() : Buffer(kDefaultBufferLength) {}

// A negative length becomes 0, because casting it to size_t would ask for an enormous buffer.
void Barrel::SetBufferLength(int length) { Buffer.assign(static_cast<std::size_t>(std::max(length, 0)), {}); }

void Barrel::Awake() {
  if (!DestroyCountdown) DestroyCountdown = GetComponentInChildren<game::DestroyCountdown>();
}

void Barrel::Explode() {
  // A spent barrel stays spent whoever calls it: a second blast would kill and count again.
  if (!IsActive) return;
  // First, so that the barrel finds itself spent when a chain comes back to it.
  IsActive = false;
  WentOff.Raise();
  SearchObjectsNearby();
  InstantiateExplode();
  Required(DestroyCountdown, "DestroyCountdown").DestoyObject();
}

void Barrel::SearchObjectsNearby() {
  std::fill(Buffer.begin(), Buffer.end(), engine::Ref<engine::Collider>{});
  if (ObjectsCheckZone == nullptr) throw std::logic_error("missing ObjectsCheckZone");
  const engine::Transform& zone = *ObjectsCheckZone;
  // The query takes half extents: a zone scaled to 4 on an axis is passed as 2, reaching 2 units
  // to either side of its centre.
  const int found = GetEngine().GetPhysics().OverlapBox(zone.Position(), zone.LossyScale() / 2.0f, zone.Rotation(),
                                                        LayerMask.value, std::span(Buffer));
  for (int i = 0; i < found; ++i) {
    engine::Collider* collider = Buffer[static_cast<std::size_t>(i)].Get();
    // An earlier kill or chained blast in this loop may have destroyed the collider, and its
    // reference then reads as empty.
    if (collider == nullptr) continue;
    engine::SceneObject& object = collider->Owner();
    if (object.CompareTag(kEnemyTag)) {
      AIBrain* brain = object.GetComponentInChildren<AIBrain>();
      if (brain == nullptr) return;
      brain->Killed();
      EnemyKilled.Raise(engine::Ref<AIBrain>(brain));
      Buffer[static_cast<std::size_t>(i)] = {};
    } else if (object.CompareTag(kBarrelTag)) {
      Barrel* other = object.GetComponentInChildren<Barrel>();
      if (other == nullptr) return;
      if (other->IsActive) other->Explode();
    }
    ExplosionOccurred.Raise();
  }
}

void Barrel::InstantiateExplode() {
  if (!ExplodeTemplate || !PoolManager::HasPoolForTemplate(*ExplodeTemplate)) return;
  const engine::Transform& transform = GetTransform();
  engine::Ref<engine::SceneObject> instance =
      PoolManager::Instantiate(*ExplodeTemplate, transform.Position(), transform.Rotation());
  if (!instance) return;
  if (BombExplodeEffect* effect = instance->GetComponent<BombExplodeEffect>()) effect->PlayAndDestroy();
}

void Barrel::ReturnToDefaultState() { IsActive = true; }

}  // namespace game
