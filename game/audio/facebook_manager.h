#pragma once

#include "game/core/singleton_behaviour.h"

namespace engine {
class Engine;
}

namespace game {

// Starts the engine's social SDK when the game starts and reports one app activation per creation: at once when
// the SDK is already initialised, otherwise once its initialisation has succeeded. While the SDK's own interface
// covers the game, the game stands still (time scale 0). Nothing in the game depends on it.
class FacebookManager : public SingletonBehaviour<FacebookManager> {
 protected:
  // A duplicate destroys its object in the base step and still reports its activation here.
  void Awake() override;

 private:
  // The SDK calls these from its own frame step, possibly after this component is gone (a duplicate's object is
  // destroyed at the end of its first frame): they touch only the engine, never the component.
  static void InitCallback(engine::Engine& engine);
  static void OnHideGame(engine::Engine& engine, bool isGameShown);
};

}  // namespace game
