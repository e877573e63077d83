/*
 * Resolves one shot from ray to consequence. CheckBulletHitsTarget finds the object hit and picks
 * a handler by its tag; the handlers for enemies, barrels and walls carry out the effect and
 * report whether the target reacted. A kill passes on through the battle's headshot counter, the
 * enemy's brain, the spawner's blood effect and the HitTarget event.
 */
#include "game/battle/hit_controller.h"

#include <string>

#include "engine/services/log.h"
#include "game/battle/battle_settings.h"
#include "game/battle/spawner.h"
#include "game/core/custom_objects_container.h"
#include "game/core/extension_methods.h"
#include "game/core/required_reference.h"
#include "game/core/shootable_tags.h"
#include "game/enemies/ai_brain.h"
#include "game/enemies/barrel.h"
#include "game/ui/ui_animation_controller.h"

namespace game {
namespace {

// The label is decoration: a level without the interface still resolves its shots.
void ShowLabel(const std::string& text) {
  if (const engine::Ref<UIAnimationController> animation = UIAnimationController::Instance()) {
    animation->SetAnimateLabel(text);
  }
}

}  // namespace

bool HitController::CheckBulletHitsTarget() {
  const auto [hit, object] = ExtensionMethods::SearchObjectWithinShootingDistance(GetTransform(), LayerMask.value);
  if (!object) return false;
  if (object->CompareTag(kEnemyTag)) {
    return GettingBulletIntoEnemy(hit, engine::Ref<AIBrain>(object->GetComponentInChildren<AIBrain>()), false);
  }
  // A head reaches its brain through the reference in a CustomObjectsContainer. Without a
  // container the brain stays empty, and GettingBulletIntoEnemy logs that and returns false.
  if (object->CompareTag(kEnemyHeadTag)) {
    const CustomObjectsContainer* container = object->GetComponentInChildren<CustomObjectsContainer>();
    return GettingBulletIntoEnemy(hit, container ? container->AIBrain : engine::Ref<AIBrain>(), true);
  }
  if (object->CompareTag(kBarrelTag)) {
    return GettingBulletIntoBarrel(engine::Ref<Barrel>(object->GetComponentInChildren<Barrel>()));
  }
  if (object->CompareTag(kWallTag)) return GettingBulletIntoWall(hit);
  // An object with none of the four tags counts as a miss.
  return false;
}

bool HitController::GettingBulletIntoEnemy(const engine::PhysicsHit& hit, const engine::Ref<AIBrain>& brain,
                                           bool hitInHead) {
  AIBrain* enemy = brain.Get();
  if (enemy == nullptr) {
    // A collider that leads to no living brain: the shot resolves to nothing rather than failing the frame.
    const engine::Collider* collider = hit.collider.Get();
    engine::Log::Error("the shot hit '" + (collider ? collider->Owner().Name() : std::string("?")) +
                       "', which leads to no enemy brain");
    return false;
  }
  // Tested before any effect, so a shot into a dead enemy adds no headshot, blood or event.
  if (enemy->IsDead()) return false;
  // Set before HitTarget is raised, so an observer calling PartHit reads this hit and not the one
  // before.
  _partHit = hitInHead ? "head" : "body";
  if (hitInHead) {
    BattleSettings& battle = Required(BattleSettings::Instance(), "BattleSettings");
    // The setter raises NumberHeadshotsHasChanged, which is how the level's goals hear of the
    // headshot, here ahead of the kill.
    battle.SetHeadshots(battle.Headshots() + 1);
    ShowLabel("headshot!");
  }
  enemy->Killed();
  Required(Spawner::Instance(), "Spawner").InstantiateBlood(hit.point);
  HitTarget.Raise(brain);
  return true;
}

bool HitController::GettingBulletIntoBarrel(const engine::Ref<Barrel>& barrel) {
  Barrel* target = barrel.Get();
  if (target == nullptr || !target->IsActive) return false;
  ShowLabel("boom!");
  target->Explode();
  return true;
}

bool HitController::GettingBulletIntoWall(const engine::PhysicsHit& hit) {
  // The normal goes along so that the mark can be turned to the surface it lies on.
  Required(Spawner::Instance(), "Spawner").InstantiateTraceShot(hit.point, hit.normal);
  return true;
}

}  // namespace game
