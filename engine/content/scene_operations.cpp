/*
 * Steps the loading and unloading of a scene across frames. A load moves from Starting to Reading,
 * where a worker fills a shared job that each step polls, and then to Creating, where objects are
 * made in batches until fields are applied and roots activated. Before each batch it confirms that
 * its scene still exists, since an unload can remove it between steps. Errors and cancellation end
 * the operation through Fail or Abandon.
 */
#include "engine/content/scene_operations.h"

#include <algorithm>
#include <exception>
#include <functional>

#include "engine/content/content_library.h"
#include "engine/routines/task.h"
#include "engine/runtime/engine.h"
#include "engine/services/log.h"

namespace engine::content {
namespace {

// The job is shared, so the worker can still write its result after the operation that started the
// read has gone.
template <class Job>
AsyncVoid ReadOnWorker(WorkerPool& workers, ContentLibrary& content, std::string path, std::shared_ptr<Job> job) {
  // A named job, not a temporary in the await expression: g++ 12 destroys such temporaries twice.
  std::function<void()> read = [&content, path, job] {
    try {
      job->result = content.LoadScene(path);
    } catch (const std::exception& failure) {
      // An exception becomes a result with no value and one error, so the Reading phase handles it
      // like a file with errors.
      job->result = {nullptr, {{path, 0, "", "", "", std::string("cannot be loaded: ") + failure.what()}}};
    }
  };
  co_await workers.Run(std::move(read));
  // Set only after the awaited read has ended, so a step that sees the flag finds the result
  // already written.
  job->finished = true;
}

}  // namespace

void SceneOperation::Fail(std::vector<ContentError> errors, bool log) {
  errors_ = std::move(errors);
  if (log) {
    for (const ContentError& error : errors_) Log::Error(error.ToString(), error.objectPath);
  }
  MarkFailed();
}

// The budget is raised to at least 1: with 0, CreateBatch would make nothing in any step and the
// load would never end.
SceneLoadOperation::SceneLoadOperation(Engine& engine, ContentLibrary& content, int buildIndex, std::string assetPath,
                                       int objectsPerFrame, std::string refusal)
    : SceneOperation(buildIndex),
      engine_(engine),
      content_(content),
      assetPath_(std::move(assetPath)),
      objectsPerFrame_(std::max(objectsPerFrame, 1)),
      refusal_(std::move(refusal)) {}

ContentError SceneLoadOperation::ErrorOf(std::string message) const {
  return {assetPath_.empty() ? "build.json" : assetPath_, 0, "", "", "", std::move(message)};
}

void SceneLoadOperation::Step() {
  // Whatever goes wrong, the operation ends: a caller waiting for it must not wait forever.
  try {
    Advance();
  } catch (const std::exception& failure) {
    Abandon(std::string("loading failed: ") + failure.what(), true);
  } catch (...) {
    Abandon("loading failed", true);
  }
}

void SceneLoadOperation::Advance() {
  // Tested before the phase, so a cancelled load ends the same way wherever it stands, and without
  // a log entry.
  if (cancelled_) return Abandon("unloaded before it finished loading", false);
  switch (phase_) {
    case Phase::Starting:
      if (!refusal_.empty()) return Fail({ErrorOf(refusal_)}, true);
      if (engine_.FindScene(BuildIndex())) {
        return Fail({ErrorOf("scene " + std::to_string(BuildIndex()) + " is already loaded")}, true);
      }
      job_ = std::make_shared<ReadJob>();
      ReadOnWorker(engine_.Workers(), content_, assetPath_, job_);
      phase_ = Phase::Reading;
      return;
    case Phase::Reading:
      if (!job_->finished) return;
      if (!job_->result.value) return Fail(std::move(job_->result.errors), true);
      BeginCreating();
      phase_ = Phase::Creating;
      return CreateBatch();
    case Phase::Creating:
      return CreateBatch();
  }
}

void SceneLoadOperation::BeginCreating() {
  description_ = std::move(job_->result.value);
  job_.reset();
  scene_ = &engine_.CreateScene(description_->name, BuildIndex());
  instantiation_ = std::make_unique<Instantiation>(engine_, *scene_, *description_, nullptr, true);
}

void SceneLoadOperation::CreateBatch() {
  // The scene pointer may be stale by now, so it is only compared with the loaded scenes and then
  // cleared, not dereferenced.
  if (!SceneStillLoaded()) {
    scene_ = nullptr;
    return Fail({ErrorOf("the scene was unloaded while it was loading")}, true);
  }
  Instantiation& instantiation = *instantiation_;
  for (int made = 0; made < objectsPerFrame_ && !instantiation.AllCreated(); ++made) {
    if (!instantiation.CreateNext()) return Abandon("an object was destroyed while the scene was loading", true);
  }
  if (!instantiation.AllCreated()) {
    // With 200 objects and a budget of 64, the first batch reports 0.9 × 64 / 200 = 0.288. The
    // fourth makes the last 8 and goes straight on to activation in the same step.
    SetProgress(0.9f * static_cast<float>(instantiation.Created()) / static_cast<float>(instantiation.Total()));
    return;
  }
  instantiation.ApplyFields();
  instantiation.ActivateRoots();
  instantiation_.reset();
  description_.reset();
  MarkDone();
}

bool SceneLoadOperation::SceneStillLoaded() const {
  if (!scene_) return false;
  const std::vector<Scene*> loaded = engine_.LoadedScenes();
  return std::find(loaded.begin(), loaded.end(), scene_) != loaded.end();
}

void SceneLoadOperation::Abandon(const std::string& message, bool log) {
  if (SceneStillLoaded()) engine_.UnloadScene(*scene_);
  scene_ = nullptr;
  Fail({ErrorOf(message)}, log);
}

void SceneUnloadOperation::Step() {
  if (Scene* scene = engine_.FindScene(BuildIndex())) {
    engine_.UnloadScene(*scene);
    MarkDone();
    return;
  }
  // The cancelled load may not have created a scene yet, or may have removed it already, so
  // finding none counts as success here.
  if (cancelledLoad_) {
    MarkDone();
    return;
  }
  Fail({{assetPath_.empty() ? "build.json" : assetPath_, 0, "", "", "",
         "scene " + std::to_string(BuildIndex()) + " is not loaded"}},
       true);
}

}  // namespace engine::content
