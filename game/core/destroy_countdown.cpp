/*
 * Starts the delayed end of its object through the pool manager or the engine, then raises
 * ObjectDestroy at once, before the delay has passed.
 */
#include "game/core/destroy_countdown.h"

#include "engine/runtime/engine.h"
#include "game/core/pool_manager.h"

namespace game {

void DestroyCountdown::DestoyObject() { DestoyObject(CountDownTime); }

void DestroyCountdown::DestoyObject(float delay) {
  // This lookup throws when no PoolManager exists, even for an object without a pool.
  if (PoolManager::HasPoolForObject(Owner())) {
    PoolManager::Destroy(Owner(), delay);
  } else {
    GetEngine().Destroy(Owner(), delay);
  }
  ObjectDestroy.Raise(delay);
}

}  // namespace game
