/*
 * Checks two helpers for keeping the object tree in order. The grouper puts transforms under a
 * named group object that it creates on demand as its own child and reuses for the same name. The
 * auto parent setter is a component that removes itself once enabled and leaves its object and
 * parent as they were.
 */
#include <gtest/gtest.h>

#include "engine/runtime/engine.h"
#include "game/core/hierarchy_auto_parent_setter.h"
#include "game/core/hierarchy_grouper.h"
#include "support/engine_fixture.h"

namespace game {
namespace {

class HierarchyHelpersTest : public testing_support::EngineTest {};

TEST_F(HierarchyHelpersTest, ChildrenOfOneGroupShareOneGroupObjectUnderTheGrouper) {
  HierarchyGrouper& grouper = *Engine().CreateObject("grouper").AddComponent<HierarchyGrouper>();
  // Moving the grouper away from the origin makes the placement check below meaningful: a group
  // that took on its parent's position would end up at y = 10.
  grouper.GetTransform().SetPosition({0, 10, 0});
  engine::SceneObject& first = Engine().CreateObject("first");
  engine::SceneObject& second = Engine().CreateObject("second");
  first.GetTransform().SetPosition({1, 2, 3});

  grouper.SetHierarchyGroupParent(first.GetTransform(), "Enemies");
  grouper.SetHierarchyGroupParent(second.GetTransform(), "Enemies");

  ASSERT_EQ(grouper.GetTransform().ChildCount(), 1u);
  engine::Transform& group = grouper.GetTransform().Child(0);
  EXPECT_EQ(group.Owner().Name(), "Enemies");
  EXPECT_EQ(group.Position(), glm::vec3(0, 0, 0)) << "the group keeps its world placement when parented";
  EXPECT_EQ(first.GetTransform().Parent(), &group);
  EXPECT_EQ(second.GetTransform().Parent(), &group);
  EXPECT_EQ(first.GetTransform().Position(), glm::vec3(1, 2, 3));
}

TEST_F(HierarchyHelpersTest, AGroupObjectDestroyedByOthersIsMadeAgain) {
  HierarchyGrouper& grouper = *Engine().CreateObject("grouper").AddComponent<HierarchyGrouper>();
  grouper.SetHierarchyGroupParent(Engine().CreateObject("a").GetTransform(), "Effects");
  // The grouper has already used this group once. It has to notice that the object is gone and
  // build a new one, not parent b to a dead transform.
  Engine().Destroy(grouper.GetTransform().Child(0).Owner());
  Step();

  engine::SceneObject& b = Engine().CreateObject("b");
  grouper.SetHierarchyGroupParent(b.GetTransform(), "Effects");

  ASSERT_NE(b.GetTransform().Parent(), nullptr);
  EXPECT_EQ(b.GetTransform().Parent()->Owner().Name(), "Effects");
  EXPECT_EQ(b.GetTransform().Parent()->Parent(), &grouper.GetTransform());
}

TEST_F(HierarchyHelpersTest, TheAutoParentSetterRemovesOnlyItselfWhenFirstEnabled) {
  engine::SceneObject& parent = Engine().CreateObject("parent");
  engine::SceneObject& object = Engine().CreateObject("object", &parent.GetTransform());
  // The object must be inactive before the component is added. Otherwise the setter would be
  // enabled straight away and the first check could not find it.
  object.SetActive(false);
  object.AddComponent<HierarchyAutoParentSetter>()->HierarchyClass = "Enemies";
  Step();
  EXPECT_NE(object.GetComponent<HierarchyAutoParentSetter>(), nullptr) << "not enabled yet";

  object.SetActive(true);
  Step();

  EXPECT_EQ(object.GetComponent<HierarchyAutoParentSetter>(), nullptr);
  EXPECT_TRUE(object.IsAlive());
  // The group name set above does not move the object: it stays under the parent it was created
  // with.
  EXPECT_EQ(object.GetTransform().Parent(), &parent.GetTransform());
}

}  // namespace
}  // namespace game
