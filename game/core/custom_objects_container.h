#pragma once

#include "engine/scene/component.h"
#include "engine/scene/object.h"
#include "engine/scene/scene_object.h"

namespace game {

class AIBrain;
class Barrel;

// Marker on an enemy's or a barrel's collider objects: leads from a hit collider to its owner and to the point
// that auto-aim turns toward.
class CustomObjectsContainer : public engine::Component {
 public:
  engine::Ref<game::AIBrain> AIBrain;
  engine::Ref<game::Barrel> Barrel;
  engine::Ref<engine::SceneObject> ApproximateLocation;
};

}  // namespace game
