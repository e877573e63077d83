#pragma once

#include <string>

#include <glm/vec3.hpp>

#include "engine/runtime/engine.h"
#include "engine/scene/object.h"
#include "engine/scene/transform.h"
#include "game/movement/ai_path_point.h"

namespace testing_support {

// A way point at `position`, facing along `facing` (world up), with the speed of the leg that ends there.
inline engine::Ref<game::AIPathPoint> AddPathPoint(engine::Engine& engine, std::string name, glm::vec3 position,
                                                   float speed = 1.0f, bool stop = false,
                                                   glm::vec3 facing = {0, 0, 1}) {
  engine::SceneObject& object = engine.CreateObject(std::move(name));
  object.GetTransform().SetPositionAndRotation(position, engine::LookRotation(facing));
  auto* point = object.AddComponent<game::AIPathPoint>();
  point->MovementCharacteristics.Speed = speed;
  point->StopAtPoint = stop;
  return engine::Ref<game::AIPathPoint>(point);
}

}  // namespace testing_support
