/*
 * Tests the static entry points through which game code takes and returns pooled objects. The
 * manager picks a pool by object name, takes an instance from it, and then sets placement and
 * parent where they are given. Pools must sit on the manager's object before its creation step
 * runs, because that is when they are registered. Delayed returns depend on the manager staying
 * active.
 */
#include "game/core/pool_manager.h"

#include <cmath>
#include <functional>
#include <memory>
#include <stdexcept>

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include "engine/runtime/time.h"
#include "engine/services/log.h"
#include "support/pool_fixture.h"

namespace game {
namespace {

using ::testing::ElementsAre;
using ::testing::HasSubstr;
using ::testing::SizeIs;

// The constructor takes w first, so this is the identity rotation.
const glm::quat kUnturned(1.0f, 0.0f, 0.0f, 0.0f);

class PoolManagerTest : public testing_support::PoolFixture {
 protected:
  // A manager with a pool of `enemy` and one of `trace`, both created before its creation step runs.
  PoolManager& MakeManager(const std::function<void(Pool&)>& configureEnemies = {}) {
    // Holds back the creation steps until the function returns. By then both pools and the manager
    // are on the object, and the configuration callback has had its chance to change the pool's
    // settings.
    engine::Engine::ConstructionScope scope(Engine());
    engine::SceneObject& object = Engine().CreateObject("manager");
    // A second call overwrites both pointers, so a test that makes two managers has to save the
    // first ones itself.
    enemies = &AddPool(object, enemy, configureEnemies);
    traces = &AddPool(object, trace);
    return *object.AddComponent<PoolManager>();
  }

  std::shared_ptr<testing_support::CodeTemplate> trace = MakeTemplate("Trace");
  Pool* enemies = nullptr;
  Pool* traces = nullptr;
};

TEST_F(PoolManagerTest, FindsPoolsByNameAndPlacesWhatItHandsOut) {
  MakeManager();
  engine::SceneObject& parent = Engine().CreateObject("parent");
  parent.GetTransform().SetPosition({10, 0, 0});
  const glm::quat turned = engine::QuatFromEuler({0, 90, 0});

  // The lookup goes by name: an instance in the pool is called "Enemy" like its template and
  // matches, while no pool is called "parent".
  EXPECT_TRUE(PoolManager::HasPoolForObject(*enemies->InsideInstances.front()));
  EXPECT_FALSE(PoolManager::HasPoolForObject(parent));

  const engine::Ref<engine::SceneObject> plain = PoolManager::Instantiate(*trace);
  EXPECT_EQ(plain->Name(), "Trace");
  EXPECT_EQ(plain->GetTransform().Parent(), &traces->GetTransform()) << "left where the pool put it";

  const engine::Ref<engine::SceneObject> placed = PoolManager::Instantiate(*enemy, {1, 2, 3}, turned);
  EXPECT_EQ(placed->GetTransform().Position(), glm::vec3(1, 2, 3));
  EXPECT_NEAR(std::abs(glm::dot(placed->GetTransform().Rotation(), turned)), 1.0f, 1e-6f);

  // The parent stands at x = 10, so keeping the world position (1, 2, 3) means a local position of
  // (-9, 2, 3). The conversion may round, hence the small tolerance.
  const engine::Ref<engine::SceneObject> parented =
      PoolManager::Instantiate(*enemy, {1, 2, 3}, turned, parent.GetTransform());
  EXPECT_EQ(parented->GetTransform().Parent(), &parent.GetTransform());
  const glm::vec3 world = parented->GetTransform().Position();
  EXPECT_NEAR(glm::distance(world, glm::vec3(1, 2, 3)), 0.0f, 1e-5f) << "the world placement is kept";

  // Only placed and parented came from this pool. The plain instance belongs to the trace pool.
  EXPECT_THAT(enemies->OutsideInstances, SizeIs(2));
  PoolManager::Destroy(*placed);
  EXPECT_FALSE(placed->ActiveSelf());
  EXPECT_THAT(enemies->OutsideInstances, SizeIs(1));
}

TEST_F(PoolManagerTest, ANameWithoutAPoolFailsAsAMissingKey) {
  MakeManager();
  const auto unknown = MakeTemplate("Unknown");
  EXPECT_THROW(PoolManager::Instantiate(*unknown), std::out_of_range);

  engine::SceneObject& renamed = *PoolManager::Instantiate(*enemy);
  // The key is the name the object has at the time of the call, so pooled instances must keep
  // their names or they cannot be returned.
  renamed.SetName("Renamed");
  EXPECT_THROW(PoolManager::Destroy(renamed), std::out_of_range);
}

TEST_F(PoolManagerTest, ADelayedDestroyWaitsScaledTime) {
  MakeManager();
  engine::SceneObject& instance = *PoolManager::Instantiate(*enemy);
  // At a tenth of normal speed the 2 second delay lasts 20 unscaled seconds. The checks fall at
  // 19.9 and 20.1.
  engine::Time::SetTimeScale(0.1f);

  PoolManager::Destroy(instance, 2.0f);

  StepSeconds(19.9);
  EXPECT_TRUE(instance.ActiveSelf());
  StepSeconds(0.2);
  EXPECT_FALSE(instance.ActiveSelf());
  EXPECT_EQ(enemies->InsideInstances.back().Get(), &instance);
}

TEST_F(PoolManagerTest, APendingReturnIsLostWhenTheManagerIsDeactivated) {
  PoolManager& manager = MakeManager();
  // The separate root takes the instance out of the manager's own hierarchy, so switching the
  // manager off does not touch it.
  engine::SceneObject& instance =
      *PoolManager::Instantiate(*enemy, {0, 0, 0}, kUnturned, Engine().CreateObject("root").GetTransform());
  PoolManager::Destroy(instance, 1.0f);

  // The wait ends with the manager's deactivation and is not made up for later: after twice the
  // delay the instance is still out.
  manager.Owner().SetActive(false);
  StepSeconds(2.0);

  EXPECT_TRUE(instance.ActiveSelf());
  EXPECT_THAT(enemies->OutsideInstances, SizeIs(1));
}

TEST_F(PoolManagerTest, TheManagerCreatedLastServes) {
  MakeManager();
  Pool* firstEnemies = enemies;
  MakeManager();

  engine::SceneObject& instance = *PoolManager::Instantiate(*enemy);

  // The new manager's pool is the parent, so both the lookup and the instance come from the
  // manager created second.
  EXPECT_EQ(instance.GetTransform().Parent(), &enemies->GetTransform());
  EXPECT_NE(enemies, firstEnemies);
}

TEST_F(PoolManagerTest, TwoPoolsOfOneNameEndTheCreationStepBeforeRegistering) {
  engine::LogCapture log;
  {
    engine::Engine::ConstructionScope scope(Engine());
    engine::SceneObject& object = Engine().CreateObject("manager");
    AddPool(object, enemy);
    // A different template object with an equal name. The clash is therefore about names and not
    // about one template being used twice.
    AddPool(object, MakeTemplate("Enemy"));
    object.AddComponent<PoolManager>();
  }

  EXPECT_THAT(log.Entries(engine::LogLevel::Error),
              ElementsAre(::testing::Field(&engine::LogEntry::message, HasSubstr("two pools for 'Enemy'"))));
  // The failed creation step leaves no manager to ask, so even this plain query throws and does
  // not answer false.
  EXPECT_THROW(PoolManager::HasPoolForObject(Engine().CreateObject("Enemy")), std::logic_error);
}

TEST_F(PoolManagerTest, AnEmptyReturnNullPoolGivesNothingToPlace) {
  // Nothing is allocated at the start and nothing may be made later, so the very first take is
  // empty. Both placing overloads must pass that on without touching a transform.
  MakeManager([](Pool& p) {
    p.CountToAllocateInStart = 0;
    p.EmptyBehaviour = PoolEmptyBehaviour::ReturnNull;
  });

  EXPECT_FALSE(PoolManager::Instantiate(*enemy, {1, 1, 1}, kUnturned).Exists());
  EXPECT_FALSE(
      PoolManager::Instantiate(*enemy, {1, 1, 1}, kUnturned, Engine().CreateObject("p").GetTransform()).Exists());
}

}  // namespace
}  // namespace game
