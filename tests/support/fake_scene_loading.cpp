/*
 * Replaces the current scene loading for as long as the object lives and then restores the
 * previous one, so nested fakes must go in reverse order of creation. Calls are journalled at
 * once, but a scene is normally created or unloaded only when the engine steps the returned
 * operation to its end.
 */
#include "support/fake_scene_loading.h"

#include <stdexcept>
#include <utility>

namespace testing_support {
namespace {

// Reports the scripted progress values, then does its work and completes; it fails when the work says so.
class ScriptedOperation : public engine::AsyncOperation {
 public:
  ScriptedOperation(std::vector<float> progress, std::function<bool()> work)
      : progress_(std::move(progress)), work_(std::move(work)) {}

  void CompleteNow() {
    if (work_()) {
      MarkDone();
    } else {
      MarkFailed();
    }
  }

 protected:
  void Step() override {
    // One value per step, with the work on the step after the last: progress {0.5, 0.9} completes
    // on the third step, an empty list on the first.
    if (next_ < progress_.size()) {
      SetProgress(progress_[next_++]);
      return;
    }
    CompleteNow();
  }

 private:
  std::vector<float> progress_;
  std::function<bool()> work_;
  std::size_t next_ = 0;
};

}  // namespace

FakeSceneLoading::FakeSceneLoading(engine::Engine& engine)
    : engine_(engine), previous_(game::SceneLoading::SetCurrent(this)) {}

FakeSceneLoading::~FakeSceneLoading() { game::SceneLoading::SetCurrent(previous_); }

bool FakeSceneLoading::HasScene(int buildIndex) const { return buildIndex >= 0 && buildIndex < scenesInBuild; }

std::shared_ptr<engine::AsyncOperation> FakeSceneLoading::LoadSceneAsync(int buildIndex) {
  journal.push_back("load " + std::to_string(buildIndex));
  // The progress list is copied now, but failingLoads and buildScene are read when the work runs,
  // so the fake must outlive its pending operations.
  auto operation = std::make_shared<ScriptedOperation>(loadProgress, [this, buildIndex] {
    if (failingLoads.contains(buildIndex)) return false;
    engine::Scene& scene = engine_.CreateScene("scene " + std::to_string(buildIndex), buildIndex);
    if (!buildScene) return true;
    // The scene's hierarchy is complete before any of its components runs, as with loaded content.
    engine::Engine::ConstructionScope scope(engine_);
    buildScene(scene);
    return true;
  });
  if (loadsDoneAtOnce) {
    // Finishes before the caller receives the operation, skipping the scripted progress; the
    // engine is not given it, so the work cannot run twice.
    operation->CompleteNow();
  } else {
    engine_.StartOperation(operation);
  }
  return operation;
}

std::shared_ptr<engine::AsyncOperation> FakeSceneLoading::UnloadSceneAsync(int buildIndex) {
  journal.push_back("unload " + std::to_string(buildIndex));
  auto operation = std::make_shared<ScriptedOperation>(std::vector<float>{}, [this, buildIndex] {
    // Unloading a scene that is not loaded still completes successfully.
    if (engine::Scene* scene = engine_.FindScene(buildIndex)) engine_.UnloadScene(*scene);
    return true;
  });
  engine_.StartOperation(operation);
  return operation;
}

void FakeSceneLoading::SetActiveScene(int buildIndex) {
  // Journalled before the lookup, so a call that throws leaves its entry too.
  journal.push_back("active " + std::to_string(buildIndex));
  engine::Scene* scene = engine_.FindScene(buildIndex);
  if (scene == nullptr) throw std::logic_error("no loaded scene " + std::to_string(buildIndex));
  engine_.SetActiveScene(*scene);
}

}  // namespace testing_support
