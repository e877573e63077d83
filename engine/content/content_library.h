#pragma once

#include <filesystem>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "engine/content/asset_root.h"
#include "engine/content/build_manifest.h"
#include "engine/content/content_error.h"
#include "engine/content/content_template.h"
#include "engine/content/description.h"
#include "engine/content/loaded.h"

namespace engine {
class Layers;
}

namespace engine::content {

class Registry;

// The content files of an assets folder: its build manifest, and every scene, template and data asset, each read
// once and kept by its asset path (errors too). Safe to use from worker threads. Objects made from its templates
// and scenes keep pointing into it, so it must outlive them (and the registry must outlive it).
//
// File kinds:  scene       {"name": ..., "objects": [object, ...]}
//              template    {"object": object}
//              data asset  {"type": "RegisteredRecord", "fields": {...}}
// (docs/content-format.md describes them in full.)
class ContentLibrary {
 public:
  ContentLibrary(const Registry& registry, const std::filesystem::path& assetsFolder);
  ~ContentLibrary();
  ContentLibrary(const ContentLibrary&) = delete;
  ContentLibrary& operator=(const ContentLibrary&) = delete;

  const Registry& GetRegistry() const;
  const AssetRoot& Root() const;
  const BuildManifest& Manifest() const;
  const std::vector<ContentError>& ManifestErrors() const;
  // The engine's default layer names with those of the manifest.
  const Layers& LayerNames() const;

  Loaded<HierarchyDescription> LoadScene(std::string_view assetPath);
  Loaded<ContentTemplate> LoadTemplate(std::string_view assetPath);
  Loaded<DataAsset> LoadDataAsset(std::string_view assetPath);
  // A scene read from text rather than from its file, not cached; `assetPath` names it in messages.
  Loaded<HierarchyDescription> ParseScene(const std::string& assetPath, std::string_view text);

  // The manifest, every scene of the build, every template under templates/ and every data asset under data/,
  // then the required references left unset in those scenes and in every template read on the way; each problem
  // once.
  std::vector<ContentError> Validate();

 private:
  class Cache;
  std::unique_ptr<Cache> cache_;
};

}  // namespace engine::content
