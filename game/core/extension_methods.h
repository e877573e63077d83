#pragma once

#include <cstdint>
#include <utility>

#include <glm/gtc/quaternion.hpp>
#include <glm/vec3.hpp>

#include "engine/physics/physics.h"
#include "engine/routines/routine.h"
#include "engine/scene/object.h"
#include "engine/scene/scene_object.h"
#include "engine/scene/transform.h"

namespace game {

// Small shared routines whose edges other components depend on. Stateless.
class ExtensionMethods {
 public:
  // Casts an unbounded ray along the transform's forward axis. The object hit is reported only when its layer
  // equals log2 of the mask, that is when the mask holds exactly its one layer; the hit record always is.
  static std::pair<engine::PhysicsHit, engine::Ref<engine::SceneObject>> SearchObjectWithinShootingDistance(
      const engine::Transform& transform, std::uint32_t layerMask);
  // True when a uniform integer drawn from [0, max) is at most ratioChance.
  static bool ReturnProbabilityWithCertainPercentage(int ratioChance, int max);
  static float CalculateDistanceToObject(glm::vec3 position, glm::vec3 target);
  // The unit vector toward target; not finite when the points coincide.
  static glm::vec3 GetDirections(glm::vec3 position, glm::vec3 target);
  // Euler angles in degrees taken from the unit direction itself: at most about a degree per axis.
  static glm::quat GetRotationRelativeToVector(glm::vec3 position, glm::vec3 target);
  // Sets the global time scale and a physics step scaled with it; time <= -1 restores normal speed.
  static void PassingTime(float time);
  // Whether the main camera's viewport point of position lies outside 0..1; depth is not tested.
  static bool DetermineWhetherObjectDisappearsFromScreen(glm::vec3 position);
  // Clamps value to [limiter, screen width - limiter], the lower bound tested first.
  static float RestrictByRectWidth(float value, float limiter);
  // Waits delay seconds of scaled game time.
  static engine::Routine DelayInStream(int delay);
};

}  // namespace game
