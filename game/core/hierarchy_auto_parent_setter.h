#pragma once

#include <string>

#include "engine/scene/component.h"

namespace game {

// Removes itself when first enabled; the object and its other components stay. HierarchyClass is authored
// data that nothing reads.
class HierarchyAutoParentSetter : public engine::Component {
 public:
  std::string HierarchyClass;

 protected:
  void OnEnable() override;
};

}  // namespace game
