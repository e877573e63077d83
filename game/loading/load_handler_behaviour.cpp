#include "game/loading/load_handler_behaviour.h"

// The creation step this base inherits reads the registered instance as the derived manager.
#include "game/loading/load_handler.h"

namespace game {

void LoadHandlerBehaviour::LoadingHasStarted(ScenesInBuild sceneToLoad) {
  LoadingInProgress = true;
  SceneLoadingHasStarted.Raise(sceneToLoad);
}

void LoadHandlerBehaviour::LoadComplete(ScenesInBuild /*sceneToLoad*/) {
  LoadingInProgress = false;
  // The field, not the argument: listeners hear what is now shown.
  LoadProcessComplete.Raise(ActiveScene);
}

}  // namespace game
