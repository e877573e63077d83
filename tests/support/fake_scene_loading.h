#pragma once

#include <functional>
#include <memory>
#include <set>
#include <string>
#include <vector>

#include "engine/runtime/async_operation.h"
#include "engine/runtime/engine.h"
#include "game/loading/scene_loading.h"

namespace testing_support {

// Loads and unloads engine scenes for the scene loader, one frame step at a time, and writes every request into
// a journal ("load 4", "unload 1", "active 4"). Installed while it lives.
class FakeSceneLoading : public game::SceneLoading {
 public:
  explicit FakeSceneLoading(engine::Engine& engine);
  ~FakeSceneLoading() override;
  FakeSceneLoading(const FakeSceneLoading&) = delete;
  FakeSceneLoading& operator=(const FakeSceneLoading&) = delete;

  // The progress a load reports on each of its frame steps before the step that completes it.
  std::vector<float> loadProgress;
  // A load that is complete when it is requested.
  bool loadsDoneAtOnce = false;
  // The build holds the scenes 0 to scenesInBuild - 1: the loader, the start screen and every level by default.
  int scenesInBuild = 22;
  // Loads of these scenes fail when they complete, leaving nothing loaded.
  std::set<int> failingLoads;
  // Fills each scene as it is loaded (with the scene's build index).
  std::function<void(engine::Scene&)> buildScene;
  std::vector<std::string> journal;

  bool HasScene(int buildIndex) const override;
  std::shared_ptr<engine::AsyncOperation> LoadSceneAsync(int buildIndex) override;
  std::shared_ptr<engine::AsyncOperation> UnloadSceneAsync(int buildIndex) override;
  void SetActiveScene(int buildIndex) override;

 private:
  engine::Engine& engine_;
  game::SceneLoading* previous_;
};

}  // namespace testing_support
