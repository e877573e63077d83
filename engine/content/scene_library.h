#pragma once

#include <memory>
#include <vector>

#include "engine/content/content_error.h"
#include "engine/content/scene_operations.h"

namespace engine {
class Engine;
}

namespace engine::content {

class ContentLibrary;

// The scenes of the build, by build index, loaded additively and asynchronously into an engine. Names the
// engine's layers after the manifest. The content library must outlive the engine's objects (declare it before
// the engine); this object may go at any time.
class SceneLibrary {
 public:
  static constexpr int kDefaultObjectsPerFrame = 64;

  SceneLibrary(Engine& engine, ContentLibrary& content);

  // Whether the build has a scene with this index.
  bool HasScene(int buildIndex) const { return !PathOf(buildIndex).empty(); }
  // Started on the engine at once. Fails (done, with errors logged) for an index that is not in the build, a
  // scene that is already loaded or loading, and a scene file with errors.
  std::shared_ptr<SceneOperation> LoadSceneAsync(int buildIndex);
  // Also ends a load of that scene that has not finished. Fails when the scene is neither loaded nor loading.
  std::shared_ptr<SceneOperation> UnloadSceneAsync(int buildIndex);
  // The loaded scene with this build index receives the objects created at run time; false (logged) when there
  // is none.
  bool SetActiveScene(int buildIndex);

  // How many objects a load makes per frame.
  void SetObjectsPerFrame(int count) { objectsPerFrame_ = count; }

  std::vector<ContentError> Validate();
  ContentLibrary& Content() { return content_; }

 private:
  std::string PathOf(int buildIndex) const;
  // Loads that have neither finished nor been cancelled.
  std::vector<std::shared_ptr<SceneLoadOperation>> LoadsInFlight(int buildIndex);

  Engine& engine_;
  ContentLibrary& content_;
  int objectsPerFrame_ = kDefaultObjectsPerFrame;
  std::vector<std::weak_ptr<SceneLoadOperation>> loads_;
};

}  // namespace engine::content
