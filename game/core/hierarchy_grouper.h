#pragma once

#include <map>
#include <string>

#include "engine/scene/object.h"
#include "engine/scene/scene_object.h"
#include "engine/scene/transform.h"
#include "game/core/singleton_behaviour.h"

namespace game {

// Keeps the hierarchy tidy by gathering objects under named group objects below the registered grouper.
class HierarchyGrouper : public SingletonBehaviour<HierarchyGrouper> {
 public:
  // Parents child under the group, keeping its world placement; the group is created on first use.
  void SetHierarchyGroupParent(engine::Transform& child, const std::string& groupClass);

 private:
  // A group object destroyed by someone else counts as absent and is made again.
  std::map<std::string, engine::Ref<engine::SceneObject>> _groupParents;
};

}  // namespace game
