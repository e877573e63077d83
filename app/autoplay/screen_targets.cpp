/*
 * Works out what the player could shoot at from the current view, and which of it to choose. Look
 * gathers the live enemies and barrels of the active scene, then splits the enemies into those in
 * view and the best one to turn towards. A target counts as in view when its aim point is on
 * screen and a ray from the camera reaches it. ChooseTarget then picks from the seen list, so Look
 * has to run first, and again whenever the view or the scene has changed.
 */
#include "app/autoplay/screen_targets.h"

#include <algorithm>
#include <cmath>

#include <glm/geometric.hpp>

#include "app/aim_targets.h"
#include "engine/physics/collider.h"
#include "engine/physics/physics.h"
#include "engine/render/camera.h"
#include "engine/render/screen.h"
#include "engine/runtime/engine.h"
#include "engine/scene/object_paths.h"
#include "game/battle/hit_controller.h"
#include "game/enemies/ai_brain.h"
#include "game/enemies/barrel.h"

namespace app {
namespace {

// A share of each screen side left out at both edges: on a screen 1000 wide, x from 40 to 960
// counts.
constexpr float kScreenMargin = 0.04f;
// The cosine of the widest angle from the character's facing at which a turn is worth trying (the aim turns about
// 60 degrees either way).
constexpr float kTurnReach = 0.45f;
// Past the aim point: a ray that stops just short of a collider's centre still reaches the collider.
constexpr float kRayReach = 1.0f;

// The zone is taken as a unit cube in its own space, so the point is brought into that space and
// compared with half a side on each axis. A barrel without a zone has nobody in its blast.
bool InsideBlast(const game::Barrel& barrel, glm::vec3 point) {
  if (!barrel.ObjectsCheckZone) return false;
  const glm::vec3 local = barrel.ObjectsCheckZone->InverseTransformPoint(point);
  return std::abs(local.x) <= 0.5f && std::abs(local.y) <= 0.5f && std::abs(local.z) <= 0.5f;
}

}  // namespace

bool IsLiveEnemy(const engine::SceneObject& enemy) {
  const auto* brain = enemy.GetComponent<game::AIBrain>();
  return brain && !brain->IsDead() && enemy.ActiveInHierarchy();
}

bool IsLiveBarrel(const engine::SceneObject& barrel) {
  const auto* component = barrel.GetComponent<game::Barrel>();
  return component && component->IsActive && barrel.ActiveInHierarchy();
}

// The depth test is needed because a point behind the camera can also project inside the screen's
// bounds.
bool OnScreen(glm::vec3 point) {
  const engine::Camera* camera = engine::Camera::Main();
  if (!camera) return false;
  const glm::vec3 seen = camera->WorldToScreenPoint(point);
  const float width = static_cast<float>(engine::Screen::Width());
  const float height = static_cast<float>(engine::Screen::Height());
  return seen.z > 0.0f && seen.x >= width * kScreenMargin && seen.x <= width * (1.0f - kScreenMargin) &&
         seen.y >= height * kScreenMargin && seen.y <= height * (1.0f - kScreenMargin);
}

// The part gives the point to look at, but a hit on anything under the object counts: a ray
// towards the head that meets an arm of the same enemy is clear. A ray that hits nothing is not.
bool InClearView(const engine::SceneObject& object, const engine::SceneObject& part) {
  const engine::Camera* camera = engine::Camera::Main();
  const engine::Ref<game::HitController> hits = game::HitController::Instance();
  if (!camera || !hits) return false;
  const glm::vec3 from = camera->GetTransform().Position();
  const glm::vec3 to = AimPointOf(part);
  const float distance = glm::distance(from, to);
  // The direction below divides by this distance.
  if (distance <= 0.0f) return false;
  engine::PhysicsHit hit;
  if (!engine::Physics::Current().Raycast(from, (to - from) / distance, distance + kRayReach, hits->LayerMask.value,
                                          hit)) {
    return false;
  }
  const engine::Collider* collider = hit.collider.Get();
  return collider && collider->Owner().GetTransform().IsChildOf(object.GetTransform());
}

// The screen test comes first, so no ray is cast for a point off screen.
bool Shows(const engine::SceneObject& object, const engine::SceneObject& part) {
  return OnScreen(AimPointOf(part)) && InClearView(object, part);
}

// Passed-over objects are kept out of the seen list and the unseen choice only. They stay in the
// live lists, so they still count as enemies in a blast and as live barrels.
void ScreenTargets::Look(const engine::Engine& engine, glm::vec3 facing,
                         const std::vector<engine::Ref<engine::SceneObject>>& passedOver) {
  const auto passed = [&passedOver](const engine::SceneObject& object) {
    return std::find(passedOver.begin(), passedOver.end(), engine::Ref(&object)) != passedOver.end();
  };
  enemies_.clear();
  barrels_.clear();
  seen_.clear();
  // The distance and off-screen flag that go with this reference keep their old values; they mean
  // something only while it is set.
  nearestUnseen_ = {};
  brainsFound_.clear();
  barrelsFound_.clear();
  for (engine::SceneObject* root : engine.RootObjects(engine.ActiveScene())) {
    root->AppendComponentsInChildren(brainsFound_);
    root->AppendComponentsInChildren(barrelsFound_);
  }
  for (game::AIBrain* brain : brainsFound_) {
    if (IsLiveEnemy(brain->Owner())) enemies_.emplace_back(brain);
  }
  for (game::Barrel* barrel : barrelsFound_) {
    if (IsLiveBarrel(barrel->Owner())) barrels_.emplace_back(barrel);
  }
  const engine::Camera* camera = engine::Camera::Main();
  // The live lists are already filled here, so barrels can be counted even without a camera.
  if (!camera) return;
  const glm::vec3 eye = camera->GetTransform().Position();
  for (const engine::Ref<game::AIBrain>& brain : enemies_) {
    engine::SceneObject& enemy = brain->Owner();
    if (passed(enemy)) continue;
    const glm::vec3 point = AimPointOf(enemy);
    engine::SceneObject* head = engine::FindDescendant(enemy, "Head");
    const bool bodySeen = Shows(enemy, enemy);
    const bool headSeen = head && Shows(enemy, *head);
    // The screen point and distance stored are the body's, even when only the head shows.
    if (bodySeen || headSeen) {
      // Behind cover only the head may show: then it is all there is to aim at.
      seen_.push_back({engine::Ref(&enemy), headSeen ? engine::Ref(head) : engine::Ref<engine::SceneObject>(),
                       glm::vec2(camera->WorldToScreenPoint(point)), glm::distance(eye, point), false, 0, !bodySeen});
      continue;
    }
    // Behind or far beside the way the character faces, no turn of the aim reaches it.
    const glm::vec3 direction = glm::normalize(point - eye);
    // Height is left out, so an enemy far above or below is judged by its bearing alone. At 60
    // degrees aside the cosine is 0.5 and it stays; at 70 it is 0.34 and it is skipped.
    if (glm::dot(glm::normalize(glm::vec2(direction.x, direction.z)), glm::normalize(glm::vec2(facing.x, facing.z))) <
        kTurnReach) {
      continue;
    }
    // Off screen, its indicator shows the way; on screen behind something, it is worth a look only when no
    // indicator shows another. The nearest first, as with those seen.
    const bool offScreen = !OnScreen(point);
    const float distance = glm::distance(eye, point);
    // Off screen wins over any distance: a hidden enemy on screen at 5 gives way to one off screen
    // at 30, and another on screen at 3 does not take the place back.
    if (!nearestUnseen_ || (offScreen && !unseenOffScreen_) ||
        (offScreen == unseenOffScreen_ && distance < unseenDistance_)) {
      nearestUnseen_ = engine::Ref(&enemy);
      unseenOffScreen_ = offScreen;
      unseenDistance_ = distance;
    }
  }
  for (const engine::Ref<game::Barrel>& barrel : barrels_) {
    engine::SceneObject& object = barrel->Owner();
    const glm::vec3 point = AimPointOf(object);
    if (passed(object) || !Shows(object, object)) continue;
    int inBlast = 0;
    // Every live enemy counts, also those hidden or passed over, since the blast does not depend
    // on the view.
    for (const engine::Ref<game::AIBrain>& brain : enemies_) {
      if (InsideBlast(*barrel, AimPointOf(brain->Owner()))) ++inBlast;
    }
    seen_.push_back({engine::Ref(&object), {}, glm::vec2(camera->WorldToScreenPoint(point)),
                     glm::distance(eye, point), true, inBlast, false});
  }
}

// Tests each barrel again instead of returning the list's size, so one set off since the latest
// Look drops out. The player compares counts before and after a shot to tell a hit.
int ScreenTargets::LiveBarrels() const {
  return static_cast<int>(std::count_if(barrels_.begin(), barrels_.end(), [](const engine::Ref<game::Barrel>& barrel) {
    return barrel && IsLiveBarrel(barrel->Owner());
  }));
}

// The result points into the given list and is valid only until that list changes; null when
// nothing qualifies. The nearest enemy is found first because it limits how far away a barrel may
// be.
const ScreenTarget* ChooseTarget(const std::vector<ScreenTarget>& seen) {
  const ScreenTarget* nearest = nullptr;
  for (const ScreenTarget& target : seen) {
    if (!target.barrel && (!nearest || target.distance < nearest->distance)) nearest = &target;
  }
  const ScreenTarget* barrel = nullptr;
  for (const ScreenTarget& target : seen) {
    if (!target.barrel || target.enemiesInBlast == 0) continue;
    // With no enemy in view there is no such limit.
    if (nearest && target.distance > nearest->distance + kBarrelLead) continue;
    // On a tie the earlier barrel stays: with 1, 3 and 3 enemies in the blasts, the second is
    // taken.
    if (!barrel || target.enemiesInBlast > barrel->enemiesInBlast) barrel = &target;
  }
  return barrel ? barrel : nearest;
}

}  // namespace app
