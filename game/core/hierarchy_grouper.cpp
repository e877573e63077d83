#include "game/core/hierarchy_grouper.h"

#include "engine/runtime/engine.h"

namespace game {

void HierarchyGrouper::SetHierarchyGroupParent(engine::Transform& child, const std::string& groupClass) {
  engine::Ref<engine::SceneObject>& group = _groupParents[groupClass];
  if (!group) {
    engine::SceneObject& created = GetEngine().CreateObject(groupClass);
    // Under the registered grouper; a grouper used before any registered falls back to itself.
    HierarchyGrouper* registered = Instance().Get();
    created.GetTransform().SetParent(&(registered ? *registered : *this).GetTransform(), true);
    group = &created;
  }
  child.SetParent(&group->GetTransform(), true);
}

}  // namespace game
