#pragma once

#include <glm/vec2.hpp>
#include <glm/vec3.hpp>

#include "app/input_script.h"
#include "app/script_player.h"

namespace engine {
class Engine;
class SceneObject;
}  // namespace engine

namespace game {
class EnemyPlacements;
}

namespace app {

// The active object a script's aim names: an object path looked up in the loaded scenes, or an enemy placement
// (and, after its '/', the placement's first active descendant of that name). Otherwise the problem, naming the
// target: unknown, or not active.
ScriptPlayer::AimTarget FindAimTarget(const engine::Engine& engine, const game::EnemyPlacements& placements,
                                      const AimTargetName& target);

// The point an aim brings onto the shot ray: the centre of the target's collider, else its own position.
glm::vec3 AimPointOf(const engine::SceneObject& target);

// Where the world point projects on the screen, less where the point of the shot ray (the main camera's forward
// ray) at the point's distance projects: how far a finger moves to bring the point onto the ray. Zero without a
// main camera.
glm::vec2 AimStepTowards(glm::vec3 point);
// The step towards the target's aim point.
glm::vec2 AimStepTowards(const engine::SceneObject& target);

}  // namespace app
