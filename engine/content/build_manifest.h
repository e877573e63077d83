#pragma once

#include <string>
#include <utility>
#include <vector>

#include "engine/content/asset_root.h"
#include "engine/content/content_error.h"

namespace engine::content {

// assets/build.json: the scenes of the build by build index, the names of the layers, and the tags objects may
// carry besides "Untagged".
struct BuildManifest {
  static constexpr const char* kFile = "build.json";

  std::vector<std::string> scenes;                  // asset paths, by build index
  std::vector<std::pair<std::string, int>> layers;  // name, layer 0..31
  std::vector<std::string> tags;
};

// Appends the problems of the file to `errors`; what could be read is returned all the same.
BuildManifest ReadBuildManifest(const AssetRoot& root, std::vector<ContentError>& errors);

}  // namespace engine::content
