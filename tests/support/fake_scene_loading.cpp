#include "support/fake_scene_loading.h"

#include <stdexcept>
#include <utility>

namespace testing_support {
namespace {

// Reports the scripted progress values, then does its work and completes.
class ScriptedOperation : public engine::AsyncOperation {
 public:
  ScriptedOperation(std::vector<float> progress, std::function<void()> work)
      : progress_(std::move(progress)), work_(std::move(work)) {}

  void CompleteNow() {
    work_();
    MarkDone();
  }

 protected:
  void Step() override {
    if (next_ < progress_.size()) {
      SetProgress(progress_[next_++]);
      return;
    }
    CompleteNow();
  }

 private:
  std::vector<float> progress_;
  std::function<void()> work_;
  std::size_t next_ = 0;
};

}  // namespace

FakeSceneLoading::FakeSceneLoading(engine::Engine& engine)
    : engine_(engine), previous_(game::SceneLoading::SetCurrent(this)) {}

FakeSceneLoading::~FakeSceneLoading() { game::SceneLoading::SetCurrent(previous_); }

std::shared_ptr<engine::AsyncOperation> FakeSceneLoading::LoadSceneAsync(int buildIndex) {
  journal.push_back("load " + std::to_string(buildIndex));
  auto operation = std::make_shared<ScriptedOperation>(loadProgress, [this, buildIndex] {
    engine::Scene& scene = engine_.CreateScene("scene " + std::to_string(buildIndex), buildIndex);
    if (!buildScene) return;
    // The scene's hierarchy is complete before any of its components runs, as with loaded content.
    engine::Engine::ConstructionScope scope(engine_);
    buildScene(scene);
  });
  if (loadsDoneAtOnce) {
    operation->CompleteNow();
  } else {
    engine_.StartOperation(operation);
  }
  return operation;
}

std::shared_ptr<engine::AsyncOperation> FakeSceneLoading::UnloadSceneAsync(int buildIndex) {
  journal.push_back("unload " + std::to_string(buildIndex));
  auto operation = std::make_shared<ScriptedOperation>(std::vector<float>{}, [this, buildIndex] {
    if (engine::Scene* scene = engine_.FindScene(buildIndex)) engine_.UnloadScene(*scene);
  });
  engine_.StartOperation(operation);
  return operation;
}

void FakeSceneLoading::SetActiveScene(int buildIndex) {
  journal.push_back("active " + std::to_string(buildIndex));
  engine::Scene* scene = engine_.FindScene(buildIndex);
  if (scene == nullptr) throw std::logic_error("no loaded scene " + std::to_string(buildIndex));
  engine_.SetActiveScene(*scene);
}

}  // namespace testing_support
