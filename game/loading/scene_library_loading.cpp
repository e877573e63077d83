/*
 * Forwards scene loading, unloading and activation to scenes_ with the build index unchanged,
 * handing back the very operation that scenes_ returns to be waited on.
 */
#include "game/loading/scene_library_loading.h"

namespace game {

std::shared_ptr<engine::AsyncOperation> SceneLibraryLoading::LoadSceneAsync(int buildIndex) {
  return scenes_.LoadSceneAsync(buildIndex);
}

std::shared_ptr<engine::AsyncOperation> SceneLibraryLoading::UnloadSceneAsync(int buildIndex) {
  return scenes_.UnloadSceneAsync(buildIndex);
}

void SceneLibraryLoading::SetActiveScene(int buildIndex) { scenes_.SetActiveScene(buildIndex); }

}  // namespace game
