/*
 * Resolves the target a script names into an object or a worded problem, and turns an object or
 * world point into the screen step that aims at it. Both lookups search active objects first and
 * widen to inactive ones only after a miss, so that the problem can tell a wrong name from an
 * inactive object. The aiming half goes from object to point to step, keeps no state and reads the
 * main camera anew on each call, so a step holds only for the view of that moment.
 */
#include "app/aim_targets.h"

#include <glm/geometric.hpp>

#include "engine/physics/collider.h"
#include "engine/render/camera.h"
#include "engine/runtime/engine.h"
#include "engine/scene/object_paths.h"
#include "engine/services/quoted_input.h"
#include "game/core/enemy_placements.h"

namespace app {
namespace {

ScriptPlayer::AimTarget Found(engine::SceneObject& object) { return {engine::Ref<engine::SceneObject>(&object), {}}; }
ScriptPlayer::AimTarget Problem(std::string problem) { return {{}, std::move(problem)}; }

ScriptPlayer::AimTarget FindPlacement(const game::EnemyPlacements& placements, const AimTargetName& target) {
  // The placement number must be set: FindAimTarget comes here only after checking it, and nothing
  // below tests it again.
  const std::string placement = "enemy placement @" + std::to_string(*target.placement);
  engine::SceneObject* enemy = placements.Find(*target.placement).Get();
  if (!enemy) return Problem("no " + placement);
  if (!enemy->ActiveInHierarchy()) return Problem(placement + " is not active");
  if (target.path.empty()) return Found(*enemy);
  if (engine::SceneObject* part = engine::FindDescendant(*enemy, target.path)) return Found(*part);
  if (engine::FindDescendant(*enemy, target.path, true)) {
    return Problem("object " + engine::QuotedInput(target.path) + " of " + placement + " is not active");
  }
  return Problem(placement + " has no object " + engine::QuotedInput(target.path));
}

}  // namespace

ScriptPlayer::AimTarget FindAimTarget(const engine::Engine& engine, const game::EnemyPlacements& placements,
                                      const AimTargetName& target) {
  if (target.placement) return FindPlacement(placements, target);
  if (engine::SceneObject* object = engine::FindObjectAtPath(engine, target.path)) return Found(*object);
  if (engine::FindObjectAtPath(engine, target.path, true)) {
    return Problem("object " + engine::QuotedInput(target.path) + " is not active");
  }
  return Problem("no object " + engine::QuotedInput(target.path));
}

glm::vec3 AimPointOf(const engine::SceneObject& target) {
  const engine::Transform& transform = target.GetTransform();
  const auto* collider = target.GetComponent<engine::Collider>();
  // A collider's centre is in the object's local space, so it has to go through the transform to
  // become a world point.
  return collider ? transform.TransformPoint(collider->Center()) : transform.Position();
}

glm::vec2 AimStepTowards(const engine::SceneObject& target) { return AimStepTowards(AimPointOf(target)); }

glm::vec2 AimStepTowards(glm::vec3 centre) {
  const engine::Camera* camera = engine::Camera::Main();
  if (!camera) return glm::vec2(0.0f);
  const engine::Transform& view = camera->GetTransform();
  const glm::vec3 onRay = view.Position() + view.Forward() * glm::distance(view.Position(), centre);
  const glm::vec3 seen = camera->WorldToScreenPoint(centre);
  // With the target at (700, 400) and the ray at (640, 360) the step is (60, 40), or (-60, -40) if
  // the target is behind.
  const glm::vec2 step = glm::vec2(seen) - glm::vec2(camera->WorldToScreenPoint(onRay));
  // A point behind the camera projects mirrored through the centre: the step would turn the aim away from it.
  return seen.z < 0.0f ? -step : step;
}

}  // namespace app
