#pragma once

#include <memory>
#include <string>

#include "engine/content/description.h"
#include "engine/scene/template.h"

namespace engine::content {

// A template read from a content file: its hierarchy is made anew, fields, listeners and overrides included, each
// time it is built.
class ContentTemplate final : public Template {
 public:
  ContentTemplate(std::string assetPath, HierarchyDescription description)
      : assetPath_(std::move(assetPath)), description_(std::move(description)) {}

  // The root object's name.
  const std::string& Name() const override { return description_.objects.front().name; }
  const std::string& AssetPath() const { return assetPath_; }
  const HierarchyDescription& Description() const { return description_; }

  SceneObject& Build(Engine& engine, Scene& scene, Transform* parent) const override;

 private:
  std::string assetPath_;
  HierarchyDescription description_;
};

}  // namespace engine::content
