/*
 * Builds small object trees in a fresh engine and checks three lookups: from a slash-separated
 * path to an object, from an object back to its path, and from a root to a named descendant.
 * Activity and order are varied by switching objects off and repeating names, so each expectation
 * shows which of several equal names wins. A lookup that finds nothing gives null, and a final
 * true argument lets it return inactive objects too.
 */
#include "engine/scene/object_paths.h"

#include <gtest/gtest.h>

#include "support/engine_fixture.h"

namespace {

class ObjectPathsTest : public testing_support::EngineTest {
 protected:
  engine::SceneObject& Child(engine::SceneObject& parent, const char* name) {
    return Engine().CreateObject(name, &parent.GetTransform());
  }
};

TEST_F(ObjectPathsTest, APathNamesObjectsFromARootDownAndTheFirstActiveInHierarchyOrderCounts) {
  // Two roots named Level; only the second holds an active Barrels/Barrel 2, and under it the first Barrel 2 is off.
  engine::SceneObject& firstLevel = Engine().CreateObject("Level");
  engine::SceneObject& emptyBarrels = Child(firstLevel, "Barrels");
  engine::SceneObject& barrel1 = Child(emptyBarrels, "Barrel 1");
  engine::SceneObject& secondLevel = Engine().CreateObject("Level");
  engine::SceneObject& barrels = Child(secondLevel, "Barrels");
  // Siblings may share a name, so creation order decides between these three: the first is off,
  // the second is the expected match, the third is the fallback once the second goes off.
  engine::SceneObject& hidden = Child(barrels, "Barrel 2");
  hidden.SetActive(false);
  engine::SceneObject& shown = Child(barrels, "Barrel 2");
  engine::SceneObject& later = Child(barrels, "Barrel 2");

  // The first Level also has a Barrels, but no Barrel 2 beneath it. The search must therefore go
  // on to the second Level instead of giving up at the first matching prefix.
  EXPECT_EQ(engine::FindObjectAtPath(Engine(), "Level/Barrels/Barrel 2"), &shown);
  EXPECT_EQ(engine::ObjectPath(shown), "Level/Barrels/Barrel 2") << "the path that leads to it";
  EXPECT_EQ(engine::ObjectPath(firstLevel), "Level");
  EXPECT_EQ(engine::FindObjectAtPath(Engine(), "Level/Barrels/Barrel 2", true), &hidden);
  EXPECT_EQ(engine::FindObjectAtPath(Engine(), "Level"), &firstLevel);
  EXPECT_EQ(engine::FindObjectAtPath(Engine(), "Level/Barrels/Barrel 1"), &barrel1);
  EXPECT_EQ(engine::FindObjectAtPath(Engine(), "Barrels"), nullptr) << "a path starts at a root";
  EXPECT_EQ(engine::FindObjectAtPath(Engine(), "Level/Barrel 2"), nullptr) << "every level is named";
  // Segments match whole names: "Barrel" is only a prefix of "Barrel 1" and "Barrel 2".
  EXPECT_EQ(engine::FindObjectAtPath(Engine(), "Level/Barrels/Barrel"), nullptr);
  shown.SetActive(false);
  EXPECT_EQ(engine::FindObjectAtPath(Engine(), "Level/Barrels/Barrel 2"), &later);
  barrels.SetActive(false);
  EXPECT_EQ(engine::FindObjectAtPath(Engine(), "Level/Barrels/Barrel 2"), nullptr) << "an inactive parent hides it";
  EXPECT_EQ(engine::FindObjectAtPath(Engine(), "Level/Barrels/Barrel 2", true), &hidden);
}

TEST_F(ObjectPathsTest, ScenesAreSearchedInLoadOrder) {
  engine::Scene& first = Engine().CreateScene("First", 1);
  engine::Scene& second = Engine().CreateScene("Second", 2);
  // The object in the second scene is created first, so a search by creation order would return
  // the wrong one.
  engine::SceneObject& inSecond = Engine().CreateObjectIn(second, "Sign");
  engine::SceneObject& inFirst = Engine().CreateObjectIn(first, "Sign");
  EXPECT_EQ(engine::FindObjectAtPath(Engine(), "Sign"), &inFirst);
  Engine().UnloadScene(first);
  EXPECT_EQ(engine::FindObjectAtPath(Engine(), "Sign"), &inSecond);
}

TEST_F(ObjectPathsTest, ADescendantIsFoundByNameDepthFirst) {
  engine::SceneObject& enemy = Engine().CreateObject("Enemy");
  engine::SceneObject& body = Child(enemy, "Body");
  // This Head is deeper but sits under the earlier child, so a breadth-first search would return
  // the other Head.
  engine::SceneObject& deepHead = Child(body, "Head");
  engine::SceneObject& head = Child(enemy, "Head");
  EXPECT_EQ(engine::FindDescendant(enemy, "Head"), &deepHead);
  // Switching Body off hides the Head below it, although that Head was never switched off itself.
  body.SetActive(false);
  EXPECT_EQ(engine::FindDescendant(enemy, "Head"), &head);
  head.SetActive(false);
  EXPECT_EQ(engine::FindDescendant(enemy, "Head"), nullptr);
  EXPECT_EQ(engine::FindDescendant(enemy, "Head", true), &deepHead);
  EXPECT_EQ(engine::FindDescendant(enemy, "Enemy", true), nullptr) << "not the root itself";
}

}  // namespace
