#pragma once

#include <memory>

#include "engine/content/scene_library.h"
#include "game/loading/scene_loading.h"

namespace game {

// The loader's scene loading through the content files of the build.
class SceneLibraryLoading : public SceneLoading {
 public:
  explicit SceneLibraryLoading(engine::content::SceneLibrary& scenes) : scenes_(scenes) {}

  bool HasScene(int buildIndex) const override { return scenes_.HasScene(buildIndex); }
  std::shared_ptr<engine::AsyncOperation> LoadSceneAsync(int buildIndex) override;
  std::shared_ptr<engine::AsyncOperation> UnloadSceneAsync(int buildIndex) override;
  // A scene that is not loaded (its load failed) stays inactive, with the library's error line.
  void SetActiveScene(int buildIndex) override;

 private:
  engine::content::SceneLibrary& scenes_;
};

}  // namespace game
