#pragma once

#include <filesystem>
#include <string>
#include <vector>

namespace engine::content {

class Registry;

// Checks every file of the build in `assetsFolder` against the registry: the manifest, its scenes, and every
// template and data asset, and the required references they leave unset; then the registry's scene checks on every
// scene of the build that reads without errors, made in an engine of its own (so no other engine may be running).
// One line per problem; empty when all is well.
std::vector<std::string> ValidateContent(const Registry& registry, const std::filesystem::path& assetsFolder);

}  // namespace engine::content
