#pragma once

#include "engine/scene/component.h"
#include "engine/scene/object.h"

namespace engine::content {
class Registry;
}

namespace game {

class DestroyCountdown;

// A missile's speed and its way back to the pool. Missiles never hit anything.
class MissileBehaviour : public engine::Component {
 public:
  // Multiplied by 100 before the missile's first frame: world units per second is a hundred times the authored
  // value. A pooled missile is multiplied once, at its first use, and keeps that speed.
  float MoveSpeed = 3.0f;
  // Looked up among the missile's components and children at creation.
  engine::Ref<game::DestroyCountdown> DestroyCountdown;

  // Starts the countdown that takes the missile back to its pool after the countdown's own time.
  virtual void DestoyObject();

 protected:
  friend void RegisterEnemyComponents(engine::content::Registry& registry);

  void Awake() override;
  void Start() override;
};

}  // namespace game
