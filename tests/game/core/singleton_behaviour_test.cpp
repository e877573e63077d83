/*
 * Checks that the first component of a type to run its creation step is the one Instance()
 * returns, and that a later one loses its whole object at the end of the frame. CreateManager
 * holds the creation step back until the fields are set, and Step() then runs the frame in which a
 * duplicate goes. Manager is the plain case. The SplitManager pair covers a type registered
 * through a base that is itself a component.
 */
#include "game/core/singleton_behaviour.h"

#include <gtest/gtest.h>

#include "engine/runtime/engine.h"
#include "support/engine_fixture.h"

namespace game {
namespace {

class Manager : public SingletonBehaviour<Manager> {};
class Companion : public engine::Component {};

// A state-holding base registering its derived class, as the managers split into base and behaviour do.
class SplitManager;
class SplitManagerBase : public SingletonBehaviour<SplitManager> {};
class SplitManager : public SplitManagerBase {
 public:
  int additionsRun = 0;

 protected:
  // The base call has to come first because registration happens in it. In the other order
  // Instance() would not yet return this object, and additionsRun would stay 0.
  void Awake() override {
    SplitManagerBase::Awake();
    additionsRun += InstanceExists() && Instance().Get() == this ? 1 : 0;
  }
};

class SingletonBehaviourTest : public testing_support::EngineTest {
 protected:
  // A manager whose fields are set before its creation step runs, as loaded content is.
  template <class T>
  T& CreateManager(const char* name, bool dontDestroyOnLoad = false, engine::Scene* scene = nullptr) {
    // The creation step waits until this scope closes on return, so the flag written below is
    // already in place when Awake reads it.
    engine::Engine::ConstructionScope scope(Engine());
    engine::SceneObject& object = scene ? Engine().CreateObjectIn(*scene, name) : Engine().CreateObject(name);
    T& manager = *object.AddComponent<T>();
    manager._dontDestroyOnLoad = dontDestroyOnLoad;
    return manager;
  }
};

TEST_F(SingletonBehaviourTest, TheFirstCreatedRegistersAndADuplicatesObjectIsGoneAfterTheFrame) {
  Manager& first = CreateManager<Manager>("first");
  Manager& second = CreateManager<Manager>("second");
  // Taken before the frame runs, because the reference second dangles once its object is
  // destroyed. Only a Ref can still be asked whether its target exists.
  engine::Ref<engine::SceneObject> duplicate(&second.Owner());
  engine::Ref<Companion> companion(second.Owner().AddComponent<Companion>());

  EXPECT_EQ(Manager::Instance().Get(), &first);
  EXPECT_TRUE(duplicate.Exists()) << "destruction is deferred to the end of the frame";

  Step();

  EXPECT_FALSE(duplicate.Exists());
  EXPECT_FALSE(companion.Exists()) << "the duplicate's whole object goes, with its other components";
  EXPECT_EQ(Manager::Instance().Get(), &first);
}

TEST_F(SingletonBehaviourTest, AfterTheRegisteredSceneIsUnloadedTheNextManagerRegisters) {
  engine::Scene& level = Engine().CreateScene("Level1", 2);
  CreateManager<Manager>("old", false, &level);
  ASSERT_TRUE(Manager::InstanceExists());

  Engine().UnloadScene(level);

  EXPECT_FALSE(Manager::InstanceExists());
  EXPECT_FALSE(Manager::Instance().Exists());

  Manager& fresh = CreateManager<Manager>("fresh");
  EXPECT_EQ(Manager::Instance().Get(), &fresh);
  // A full frame passes so that a destruction queued for the fresh manager, had it been taken for
  // a duplicate, would show here.
  Step();
  EXPECT_TRUE(Manager::InstanceExists());
}

TEST_F(SingletonBehaviourTest, DontDestroyOnLoadKeepsTheRegisteredObjectButNotADuplicate) {
  engine::Scene& level = Engine().CreateScene("Level1", 2);
  Manager& kept = CreateManager<Manager>("kept", true, &level);
  Manager& duplicate = CreateManager<Manager>("duplicate", true, &level);

  EXPECT_NE(kept.Owner().GetScene(), &level);
  EXPECT_EQ(duplicate.Owner().GetScene(), &level) << "a duplicate is not kept alive";

  Engine().UnloadScene(level);
  Step();

  EXPECT_EQ(Manager::Instance().Get(), &kept);
}

TEST_F(SingletonBehaviourTest, ADerivedCreationStepRunsAfterTheBaseRegisteredIt) {
  SplitManager& derived = CreateManager<SplitManager>("derived");

  EXPECT_EQ(SplitManager::Instance().Get(), &derived);
  EXPECT_EQ(derived.additionsRun, 1);
}

TEST_F(SingletonBehaviourTest, ABaseComponentCreatedFirstReadsAsNoInstanceAndDoesNotKeepTheManagerOut) {
  // The base registers under SplitManager but is not one, so Instance() has nothing of the right
  // type to return.
  CreateManager<SplitManagerBase>("base only");
  EXPECT_FALSE(SplitManager::Instance().Exists());
  EXPECT_FALSE(SplitManager::InstanceExists());

  SplitManager& manager = CreateManager<SplitManager>("manager");
  engine::Ref<engine::SceneObject> managerObject(&manager.Owner());
  Step();

  ASSERT_TRUE(managerObject.Exists()) << "the manager is not taken for a duplicate";
  EXPECT_EQ(SplitManager::Instance().Get(), &manager);
  EXPECT_EQ(manager.additionsRun, 1);
}

}  // namespace
}  // namespace game
