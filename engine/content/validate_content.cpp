/*
 * Turns the problems in a build's content into printable lines, in two passes over one content
 * library. The library's own validation comes first, then the registered checks run on each
 * distinct scene of the manifest, within an engine created for them. Both passes yield
 * ContentError values, which become text only at the end.
 */
#include "engine/content/validate_content.h"

#include <algorithm>

#include "engine/content/content_library.h"
#include "engine/content/registry.h"
#include "engine/content/scene_checks.h"
#include "engine/runtime/engine.h"

namespace engine::content {
namespace {

std::vector<ContentError> CheckScenesOfTheBuild(const Registry& registry, ContentLibrary& library) {
  std::vector<ContentError> problems;
  // Without registered checks no engine is created at all.
  if (registry.SceneChecks().empty()) return problems;
  // An engine only to hold the scenes under check: it is never stepped, so one worker is plenty.
  EngineOptions options;
  options.workerThreads = 1;
  Engine engine(options);
  std::vector<std::string> checked;
  for (const std::string& scene : library.Manifest().scenes) {
    // A scene listed twice is checked once, so its problems are not repeated.
    if (scene.empty() || std::find(checked.begin(), checked.end(), scene) != checked.end()) continue;
    checked.push_back(scene);
    const Loaded<HierarchyDescription> loaded = library.LoadScene(scene);
    if (!loaded.value) continue;
    for (ContentError& problem : RunSceneChecks(registry, engine, scene, *loaded.value)) {
      problems.push_back(std::move(problem));
    }
  }
  return problems;
}

}  // namespace

std::vector<std::string> ValidateContent(const Registry& registry, const std::filesystem::path& assetsFolder) {
  ContentLibrary library(registry, assetsFolder);
  std::vector<std::string> lines;
  for (const ContentError& error : library.Validate()) lines.push_back(error.ToString());
  for (const ContentError& error : CheckScenesOfTheBuild(registry, library)) lines.push_back(error.ToString());
  return lines;
}

}  // namespace engine::content
