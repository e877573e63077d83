#pragma once

#include <memory>
#include <string>
#include <vector>

#include "engine/content/content_error.h"
#include "engine/content/description.h"
#include "engine/content/instantiation.h"
#include "engine/content/loaded.h"
#include "engine/runtime/async_operation.h"

namespace engine {
class Engine;
class Scene;
}  // namespace engine

namespace engine::content {

class ContentLibrary;

// Loading or unloading a scene of the build. A failed operation keeps its errors (which have gone to the log too).
class SceneOperation : public AsyncOperation {
 public:
  int BuildIndex() const { return buildIndex_; }
  const std::vector<ContentError>& Errors() const { return errors_; }

 protected:
  explicit SceneOperation(int buildIndex) : buildIndex_(buildIndex) {}
  void Fail(std::vector<ContentError> errors, bool log);

 private:
  int buildIndex_;
  std::vector<ContentError> errors_;
};

// Reads the scene file on the worker pool (or takes it from the library's cache), then makes its objects on the
// main thread, a budget of them per frame. Its roots stay inactive until every object exists and every field and
// listener is set; then they are activated, in order, and the scene's components run their creation steps.
// Progress is 0 while reading, 0.9 × the share of objects made while creating, and 1 when done.
class SceneLoadOperation final : public SceneOperation {
 public:
  // A non-empty `refusal` fails the operation at its first step.
  SceneLoadOperation(Engine& engine, ContentLibrary& content, int buildIndex, std::string assetPath,
                     int objectsPerFrame, std::string refusal);

  // Requested by an unload of the same scene: the operation ends at its next step and takes away what it made.
  void Cancel() { cancelled_ = true; }
  bool Cancelled() const { return cancelled_; }

 private:
  struct ReadJob {
    bool finished = false;
    Loaded<HierarchyDescription> result;
  };
  enum class Phase { Starting, Reading, Creating };

  void Step() override;
  void Advance();
  void BeginCreating();
  void CreateBatch();
  bool SceneStillLoaded() const;
  // Fails and unloads the part of the scene made so far.
  void Abandon(const std::string& message, bool log);
  ContentError ErrorOf(std::string message) const;

  Engine& engine_;
  ContentLibrary& content_;
  std::string assetPath_;
  int objectsPerFrame_;
  std::string refusal_;
  bool cancelled_ = false;
  Phase phase_ = Phase::Starting;
  std::shared_ptr<ReadJob> job_;
  std::shared_ptr<const HierarchyDescription> description_;
  Scene* scene_ = nullptr;
  std::unique_ptr<Instantiation> instantiation_;
};

class SceneUnloadOperation final : public SceneOperation {
 public:
  // `cancelledLoad`: the unload ended a load of the scene that had not finished, so there may be nothing left.
  SceneUnloadOperation(Engine& engine, int buildIndex, std::string assetPath, bool cancelledLoad)
      : SceneOperation(buildIndex), engine_(engine), assetPath_(std::move(assetPath)), cancelledLoad_(cancelledLoad) {}

 private:
  void Step() override;

  Engine& engine_;
  std::string assetPath_;
  bool cancelledLoad_;
};

}  // namespace engine::content
