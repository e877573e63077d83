#pragma once

#include <memory>

#include "engine/runtime/async_operation.h"

namespace game {

// How the loader brings scenes in and out by build index: additive, asynchronous loads and unloads, and the
// choice of the active scene. The application installs the content loader here; tests install fakes.
class SceneLoading {
 public:
  virtual ~SceneLoading() = default;

  // Whether the build has a scene with this index.
  virtual bool HasScene(int buildIndex) const = 0;
  // Done, and failed, when the scene could not be loaded.
  virtual std::shared_ptr<engine::AsyncOperation> LoadSceneAsync(int buildIndex) = 0;
  virtual std::shared_ptr<engine::AsyncOperation> UnloadSceneAsync(int buildIndex) = 0;
  // The loaded scene with this build index receives the objects created at run time.
  virtual void SetActiveScene(int buildIndex) = 0;

  // The installed loading; throws std::logic_error when none is.
  static SceneLoading& Current();
  // Installs `loading` (not owned; null uninstalls) and returns the one installed before.
  static SceneLoading* SetCurrent(SceneLoading* loading);
};

}  // namespace game
