#pragma once

#include <filesystem>
#include <string>
#include <vector>

namespace engine::content {

class Registry;

// Checks every file of the build in `assetsFolder` against the registry: the manifest, its scenes, and every
// template and data asset, and the required references they leave unset. One line per problem; empty when all is
// well.
std::vector<std::string> ValidateContent(const Registry& registry, const std::filesystem::path& assetsFolder);

}  // namespace engine::content
