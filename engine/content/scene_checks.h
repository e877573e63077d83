#pragma once

#include <string>
#include <vector>

#include "engine/content/content_error.h"
#include "engine/content/description.h"

namespace engine {
class Engine;
}

namespace engine::content {

class Registry;

// Runs every scene check of `registry` on the scene `description`, read from `file`: the scene is made in
// `engine`, held inactive, and taken down again before this returns. One error per problem reported.
std::vector<ContentError> RunSceneChecks(const Registry& registry, Engine& engine, const std::string& file,
                                         const HierarchyDescription& description);

}  // namespace engine::content
