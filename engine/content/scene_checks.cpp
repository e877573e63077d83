/*
 * Makes a throwaway instance of a scene so that the registered checks can read real components,
 * then removes it and returns what they reported. RunSceneChecks creates the objects and applies
 * their fields without activating the roots, then pairs each component with the path, type and
 * line its description gives. The checks share that table, and Report searches it by component
 * address to place a problem.
 */
#include "engine/content/scene_checks.h"

#include <cstddef>

#include "engine/content/instantiation.h"
#include "engine/content/registry.h"
#include "engine/content/scene_check.h"
#include "engine/runtime/engine.h"

namespace engine::content {

void SceneUnderCheck::Report(const Component& component, std::string field, std::string message) {
  for (const Placed& placed : components_) {
    if (placed.component != &component) continue;
    problems_.push_back({file_, placed.line, placed.objectPath, placed.type, std::move(field), std::move(message)});
    return;
  }
  problems_.push_back({file_, 0, "", "", std::move(field), std::move(message)});
}

std::vector<ContentError> RunSceneChecks(const Registry& registry, Engine& engine, const std::string& file,
                                         const HierarchyDescription& description) {
  if (registry.SceneChecks().empty()) return {};
  Scene& scene = engine.CreateScene(description.name, -1);
  std::vector<ContentError> problems;
  {
    // The inner block destroys the instantiation before the scene is unloaded; the problems are
    // copied out to a vector that outlives it.
    Instantiation made(engine, scene, description, nullptr, /*holdRootsInactive=*/true);
    while (!made.AllCreated()) made.CreateNext();
    made.ApplyFields();

    std::vector<SceneUnderCheck::Placed> components;
    const std::vector<std::string> paths = ObjectPathsOf(description);
    for (std::size_t i = 0; i < description.objects.size(); ++i) {
      const ObjectDescription& object = description.objects[i];
      for (std::size_t k = 0; k < object.components.size(); ++k) {
        components.push_back(
            {made.ComponentAt(i, k), paths[i], object.components[k].type->Name(), object.components[k].line});
      }
    }
    SceneUnderCheck checked(file, std::move(components));
    for (const SceneCheck& check : registry.SceneChecks()) check(checked);
    problems = checked.Problems();
  }
  engine.UnloadScene(scene);
  return problems;
}

}  // namespace engine::content
