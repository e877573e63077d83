#pragma once

#include <functional>
#include <string>
#include <vector>

#include "engine/content/content_error.h"
#include "engine/scene/component.h"

namespace engine::content {

// A scene of the build made for the checks the game registers: every object made and every field and listener
// written, but held inactive, so that no component has woken. A check reads the authored components and reports
// what can never work, at the component and the field that say so.
class SceneUnderCheck {
 public:
  // A component of the scene with its place in the file.
  struct Placed {
    Component* component = nullptr;
    std::string objectPath;
    std::string type;
    int line = 0;
  };

  SceneUnderCheck(std::string file, std::vector<Placed> components)
      : file_(std::move(file)), components_(std::move(components)) {}

  // Every component of type C (or derived from it), in creation order.
  template <class C>
  std::vector<C*> ComponentsOf() const {
    std::vector<C*> found;
    for (const Placed& placed : components_) {
      if (C* component = dynamic_cast<C*>(placed.component)) found.push_back(component);
    }
    return found;
  }

  // A problem with `component` (one of this scene's), reported at its place in the file and at `field`.
  void Report(const Component& component, std::string field, std::string message);

  const std::vector<ContentError>& Problems() const { return problems_; }

 private:
  std::string file_;
  std::vector<Placed> components_;
  std::vector<ContentError> problems_;
};

using SceneCheck = std::function<void(SceneUnderCheck& scene)>;

}  // namespace engine::content
