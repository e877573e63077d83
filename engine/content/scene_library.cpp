/*
 * Turns build indexes into load and unload operations that the engine steps. Weak references to
 * the loads let a second load of a scene be refused while the first is pending, and let an unload
 * cancel it. A bad load request still returns an operation: the refusal text travels inside it and
 * surfaces as a failure at its first step.
 */
#include "engine/content/scene_library.h"

#include <string>

#include "engine/content/content_library.h"
#include "engine/runtime/engine.h"
#include "engine/services/log.h"

namespace engine::content {

SceneLibrary::SceneLibrary(Engine& engine, ContentLibrary& content) : engine_(engine), content_(content) {
  for (const auto& [name, layer] : content_.Manifest().layers) engine_.GetLayers().SetName(layer, name);
  for (const ContentError& error : content_.ManifestErrors()) Log::Error(error.ToString());
}

std::string SceneLibrary::PathOf(int buildIndex) const {
  const std::vector<std::string>& scenes = content_.Manifest().scenes;
  // The sign is tested before the cast, which would turn a negative index into a huge one. With 3
  // scenes, index 2 gives the last path, while 3 and -1 give an empty one.
  if (buildIndex < 0 || static_cast<std::size_t>(buildIndex) >= scenes.size()) return {};
  return scenes[static_cast<std::size_t>(buildIndex)];
}

std::vector<std::shared_ptr<SceneLoadOperation>> SceneLibrary::LoadsInFlight(int buildIndex) {
  std::erase_if(loads_, [](const auto& load) {
    const auto alive = load.lock();
    return !alive || alive->IsDone();
  });
  std::vector<std::shared_ptr<SceneLoadOperation>> found;
  for (const auto& load : loads_) {
    auto alive = load.lock();
    // Expired entries were erased just above, so the pointer is used without a null test. A
    // cancelled load is left out even before it is done, so it does not block a new load of its
    // scene.
    if (alive->BuildIndex() == buildIndex && !alive->Cancelled()) found.push_back(std::move(alive));
  }
  return found;
}

std::shared_ptr<SceneOperation> SceneLibrary::LoadSceneAsync(int buildIndex) {
  const std::string path = PathOf(buildIndex);
  std::string refusal;
  if (path.empty()) {
    refusal = "build index " + std::to_string(buildIndex) + " names no scene of the build";
  } else if (!LoadsInFlight(buildIndex).empty()) {
    refusal = "scene " + std::to_string(buildIndex) + " is already loading";
  }
  auto load =
      std::make_shared<SceneLoadOperation>(engine_, content_, buildIndex, path, objectsPerFrame_, std::move(refusal));
  loads_.push_back(load);
  engine_.StartOperation(load);
  return load;
}

std::shared_ptr<SceneOperation> SceneLibrary::UnloadSceneAsync(int buildIndex) {
  // Collected before cancelling, because cancelled loads no longer count as in flight; the unload
  // needs to know that there were some.
  const std::vector<std::shared_ptr<SceneLoadOperation>> loading = LoadsInFlight(buildIndex);
  for (const auto& load : loading) load->Cancel();
  auto unload = std::make_shared<SceneUnloadOperation>(engine_, buildIndex, PathOf(buildIndex), !loading.empty());
  engine_.StartOperation(unload);
  return unload;
}

bool SceneLibrary::SetActiveScene(int buildIndex) {
  Scene* scene = engine_.FindScene(buildIndex);
  if (!scene) {
    Log::Error("scene " + std::to_string(buildIndex) + " cannot become the active scene: it is not loaded");
    return false;
  }
  engine_.SetActiveScene(*scene);
  return true;
}

std::vector<ContentError> SceneLibrary::Validate() { return content_.Validate(); }

}  // namespace engine::content
