/*
 * Moves the missile each frame along its forward axis: a MoveSpeed of 20 over 0.02 seconds gives
 * 0.4 units.
 */
#include "game/enemies/bullet.h"

#include "engine/runtime/engine.h"
#include "engine/scene/transform.h"

namespace game {

void Bullet::Update() {
  engine::Transform& transform = GetTransform();
  transform.SetPosition(transform.Position() + transform.Forward() * GetEngine().DeltaTime() * MoveSpeed);
}

}  // namespace game
