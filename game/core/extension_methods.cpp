/*
 * Gathers stateless helpers for aiming, distances and directions, time scaling, screen bounds and
 * delays. They work on their arguments and on the engine's current physics, random generator,
 * clock, camera and screen. PassingTime is the one that changes global engine state; DelayInStream
 * returns a routine to be awaited or started.
 */
#include "game/core/extension_methods.h"

#include <cmath>
#include <limits>
#include <stdexcept>

#include <glm/geometric.hpp>

#include "engine/render/camera.h"
#include "engine/render/screen.h"
#include "engine/routines/waits.h"
#include "engine/runtime/time.h"
#include "engine/scene/transform.h"
#include "engine/services/random.h"

namespace game {
namespace {

constexpr float kNormalPhysicsStep = 0.02f;

}  // namespace

std::pair<engine::PhysicsHit, engine::Ref<engine::SceneObject>> ExtensionMethods::SearchObjectWithinShootingDistance(
    const engine::Transform& transform, std::uint32_t layerMask) {
  engine::PhysicsHit hit;
  if (!engine::Physics::Current().Raycast(transform.Position(), transform.Forward(),
                                          std::numeric_limits<float>::infinity(), layerMask, hit)) {
    return {hit, {}};
  }
  engine::SceneObject& object = hit.collider->Owner();
  // A mask of 256 gives 8 and matches an object on layer 8. A mask of 3, layers 0 and 1, gives
  // about 1.58, which equals no layer number, so the hit is returned with an empty object.
  const float maskLayer = static_cast<float>(std::log2(static_cast<double>(layerMask)));
  if (static_cast<float>(object.Layer()) == maskLayer) return {hit, engine::Ref<engine::SceneObject>(&object)};
  return {hit, {}};
}

bool ExtensionMethods::ReturnProbabilityWithCertainPercentage(int ratioChance, int max) {
  return engine::Random::Global().Range(0, max) <= ratioChance;
}

float ExtensionMethods::CalculateDistanceToObject(glm::vec3 position, glm::vec3 target) {
  return glm::length(position - target);
}

glm::vec3 ExtensionMethods::GetDirections(glm::vec3 position, glm::vec3 target) {
  const glm::vec3 offset = target - position;
  return offset / glm::length(offset);
}

glm::quat ExtensionMethods::GetRotationRelativeToVector(glm::vec3 position, glm::vec3 target) {
  return engine::QuatFromEuler(GetDirections(position, target));
}

void ExtensionMethods::PassingTime(float time) {
  if (time > -1.0f) {
    engine::Time::SetTimeScale(time);
    // The physics step is measured in scaled time, so scaling it too keeps the rate of steps per
    // real second. At half speed the step is 0.01, which still takes 0.02 real seconds.
    engine::Time::SetFixedDeltaTime(engine::Time::TimeScale() * kNormalPhysicsStep);
  } else {
    engine::Time::SetTimeScale(1.0f);
    engine::Time::SetFixedDeltaTime(kNormalPhysicsStep);
  }
}

bool ExtensionMethods::DetermineWhetherObjectDisappearsFromScreen(glm::vec3 position) {
  const engine::Camera* camera = engine::Camera::Main();
  if (camera == nullptr) throw std::logic_error("no main camera to project onto the screen");
  const glm::vec3 viewport = camera->WorldToViewportPoint(position);
  // Points exactly on an edge, at 0 or 1, count as on the screen.
  return viewport.x > 1.0f || viewport.y < 0.0f || viewport.y > 1.0f || viewport.x < 0.0f;
}

float ExtensionMethods::RestrictByRectWidth(float value, float limiter) {
  // On a screen 1080 wide with a limiter of 100, values are held between 100 and 980. A limiter
  // above half the width makes the bounds cross, and then a value under the limiter still returns
  // the limiter.
  const float upper = static_cast<float>(engine::Screen::Width()) - limiter;
  if (value < limiter) return limiter;
  if (value > upper) return upper;
  return value;
}

engine::Routine ExtensionMethods::DelayInStream(int delay) {
  co_await engine::WaitForSeconds(static_cast<float>(delay));
}

}  // namespace game
