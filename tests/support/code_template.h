#pragma once

#include <functional>
#include <string>
#include <utility>

#include "engine/runtime/engine.h"
#include "engine/scene/scene_object.h"
#include "engine/scene/template.h"

namespace testing_support {

// A template built in code: one object named after the template, with whatever `build` adds to it (components,
// children). The engine runs the creation steps once the build has returned.
class CodeTemplate : public engine::Template {
 public:
  using Builder = std::function<void(engine::SceneObject& root)>;

  explicit CodeTemplate(std::string name, Builder build = {}) : name_(std::move(name)), build_(std::move(build)) {}

  const std::string& Name() const override { return name_; }

  engine::SceneObject& Build(engine::Engine& engine, engine::Scene& scene, engine::Transform* parent) const override {
    engine::SceneObject& root = engine.CreateObjectIn(scene, name_, parent);
    if (build_) build_(root);
    return root;
  }

 private:
  std::string name_;
  Builder build_;
};

}  // namespace testing_support
