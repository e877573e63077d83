#pragma once

#include "game/core/game_event.h"
#include "game/core/singleton_behaviour.h"
#include "game/loading/scenes_in_build.h"

namespace game {

class LoadHandler;

// State and events of the scene loader; the loading procedure lives in LoadHandler.
class LoadHandlerBehaviour : public SingletonBehaviour<LoadHandler> {
 public:
  using ScenesInBuild = game::ScenesInBuild;

  class SceneLoadingHasStartedEvent : public GameEvent<ScenesInBuild> {};
  class LoadProgressHasChangeEvent : public GameEvent<float> {};
  class LoadProcessCompleteEvent : public GameEvent<ScenesInBuild> {};

  SceneLoadingHasStartedEvent SceneLoadingHasStarted;
  LoadProgressHasChangeEvent LoadProgressHasChange;
  LoadProcessCompleteEvent LoadProcessComplete;
  // The scene shown beside the loader scene; Loader while there is none yet.
  ScenesInBuild ActiveScene = ScenesInBuild::Loader;
  bool LoadingInProgress = false;

  // Marks the load as running, then announces it.
  virtual void LoadingHasStarted(ScenesInBuild sceneToLoad);
  // Marks the load as over, then announces ActiveScene.
  virtual void LoadComplete(ScenesInBuild sceneToLoad);
};

}  // namespace game
