#pragma once

#include <string>
#include <string_view>

#include "engine/content/asset_root.h"
#include "engine/content/content_template.h"
#include "engine/content/description.h"
#include "engine/content/json_document.h"
#include "engine/content/loaded.h"

namespace engine {
class Layers;
}

namespace engine::content {

class Registry;

// What a file being read may use besides itself: the registry, the layers and tags of the build, and the other
// files, through the library's cache.
class ContentSource {
 public:
  virtual ~ContentSource() = default;
  virtual const Registry& GetRegistry() const = 0;
  virtual const AssetRoot& Root() const = 0;
  virtual const Layers& LayerNames() const = 0;
  virtual bool IsKnownTag(std::string_view tag) const = 0;
  // By normal asset path. Without a value, `failure` completes "template '...' " with the reason.
  virtual Loaded<ContentTemplate> UseTemplate(const std::string& path, std::string& failure) = 0;
  virtual Loaded<DataAsset> UseDataAsset(const std::string& path, std::string& failure) = 0;
};

// Reading one parsed file of each kind; `file` is its asset path, for messages.
Loaded<HierarchyDescription> ReadSceneFile(ContentSource& source, const std::string& file,
                                           const JsonDocument& document);
Loaded<ContentTemplate> ReadTemplateFile(ContentSource& source, const std::string& file, const JsonDocument& document);
Loaded<DataAsset> ReadDataAssetFile(ContentSource& source, const std::string& file, const JsonDocument& document);

}  // namespace engine::content
