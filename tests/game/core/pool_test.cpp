/*
 * Covers a single pool from its first allocation to the handling of an empty one. Instances move
 * between an inside list and an outside list: a take removes the front of the inside list, and a
 * return appends to its back. Events are raised before and after each move, and tests record them
 * in a journal to check the order. When the inside list is empty, the configured behaviour decides
 * between allocating, recycling the longest taken instance and giving nothing.
 */
#include "game/core/pool.h"

#include <stdexcept>
#include <string>
#include <vector>

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include "engine/services/log.h"
#include "support/pool_fixture.h"

namespace game {
namespace {

using ::testing::Each;
using ::testing::ElementsAre;
using ::testing::HasSubstr;
using ::testing::IsEmpty;
using ::testing::SizeIs;
using LifecycleProbe = testing_support::PoolLifecycleProbe;

class PoolTest : public testing_support::PoolFixture {
 protected:
  // Journals every event of `pool` as "<event> <instance index>", indices in order of creation.
  void Journal(Pool& pool) {
    // The name is copied into the listener because the parameter is gone by the time the event is
    // raised.
    const auto add = [this](SceneObjectEvent& event, std::string name) {
      event.Subscribe([this, name](const engine::Ref<engine::SceneObject>& instance) {
        journal.push_back(name + " " + std::to_string(IndexOf(instance.Get())));
      });
    };
    add(pool.InstanceTaking, "taking");
    add(pool.InstanceTaken, "taken");
    add(pool.InstanceReturning, "returning");
    add(pool.InstanceReturned, "returned");
  }

  // Gives an object the next free index when it is first seen and the same one afterwards. Indices
  // match creation order only if the journal was attached before the pool filled itself. Attached
  // later, they follow the order in which events first mention the objects.
  int IndexOf(engine::SceneObject* instance) {
    for (std::size_t i = 0; i < created.size(); ++i) {
      if (created[i] == instance) return static_cast<int>(i);
    }
    created.push_back(instance);
    return static_cast<int>(created.size() - 1);
  }

  // Takes in a row and keeps the results in order, so the first element is the instance that has
  // been out the longest. An empty take would appear as a null entry.
  std::vector<engine::SceneObject*> TakeAll(Pool& pool, int count) {
    std::vector<engine::SceneObject*> taken;
    for (int i = 0; i < count; ++i) taken.push_back(pool.TakeFromPool().Get());
    return taken;
  }

  std::vector<std::string> journal;
  std::vector<engine::SceneObject*> created;
};

TEST_F(PoolTest, ANewPoolWithTheDefaultsHoldsTenInactiveInstancesNamedAfterTheTemplate) {
  // Journalling starts inside the configuration callback, before the creation step. Attached after
  // MakePool returns, it would miss the events of the first ten instances.
  Pool& pool = MakePool([this](Pool& p) { Journal(p); });

  EXPECT_EQ(pool.InternInstanceName(), "Enemy");
  ASSERT_THAT(pool.InsideInstances, SizeIs(10));
  EXPECT_THAT(pool.OutsideInstances, IsEmpty());
  for (engine::SceneObject* instance : Live(pool.InsideInstances)) {
    ASSERT_NE(instance, nullptr);
    EXPECT_EQ(instance->Name(), "Enemy");
    EXPECT_FALSE(instance->ActiveSelf());
    EXPECT_EQ(instance->GetTransform().Parent(), &pool.GetTransform());
    // Created active, so their creation steps ran before the pool put them away.
    const LifecycleProbe& probe = *instance->GetComponent<LifecycleProbe>();
    // One awake and one disable show that the instance was created active and then switched off
    // once on its way into the pool.
    EXPECT_EQ(probe.awakes, 1);
    EXPECT_EQ(probe.disables, 1);
  }
  // New instances enter the pool through the normal return path, one after the other, so each
  // gives a returning and returned pair and there are 20 entries.
  std::vector<std::string> expected;
  for (int i = 0; i < 10; ++i) {
    expected.push_back("returning " + std::to_string(i));
    expected.push_back("returned " + std::to_string(i));
  }
  EXPECT_EQ(journal, expected);
}

TEST_F(PoolTest, TakingHandsOutTheOldestReturnedAndRaisesTakingBeforeActivation) {
  Pool& pool = MakePool([this](Pool& p) { Journal(p); });
  engine::SceneObject* first = pool.InsideInstances.front().Get();
  journal.clear();
  // Both flags start with the value the test does not want, so a listener that is not called makes
  // the test fail.
  bool activeWhenTaking = true;
  bool activeWhenTaken = false;
  pool.InstanceTaking.Subscribe([&](const engine::Ref<engine::SceneObject>& i) { activeWhenTaking = i->ActiveSelf(); });
  pool.InstanceTaken.Subscribe([&](const engine::Ref<engine::SceneObject>& i) { activeWhenTaken = i->ActiveSelf(); });

  const engine::Ref<engine::SceneObject> taken = pool.TakeFromPool();

  EXPECT_EQ(taken.Get(), first);
  EXPECT_FALSE(activeWhenTaking);
  EXPECT_TRUE(activeWhenTaken);
  EXPECT_THAT(journal, ElementsAre("taking 0", "taken 0"));
  EXPECT_THAT(Live(pool.OutsideInstances), ElementsAre(first));
  EXPECT_THAT(pool.InsideInstances, SizeIs(9));
  // The first enable belongs to creation and the second to this take.
  EXPECT_EQ(first->GetComponent<LifecycleProbe>()->enables, 2);

  journal.clear();
  pool.ReturnToPool(*first);
  EXPECT_THAT(journal, ElementsAre("returning 0", "returned 0"));
  EXPECT_FALSE(first->ActiveSelf());
  EXPECT_EQ(pool.InsideInstances.back().Get(), first) << "a returned instance queues behind the others";
}

TEST_F(PoolTest, AnEmptyPoolThatAllocatesMoreCreatesTheLimitAndHandsOneOut) {
  struct Case {
    int limit;
    std::size_t insideAfter;
  };
  // The eleventh take finds the ten default instances gone. A limit of 3 creates three and hands
  // one out, leaving 2, while 1 and -2 both end with nothing left inside.
  for (const Case& c : {Case{1, 0}, Case{3, 2}, Case{-2, 0}}) {
    Pool& pool = MakePool([&c](Pool& p) { p.CountToAllocateIfReachedLimit = c.limit; });
    // The pool starts with ten instances, so only the last of these takes reaches the empty case.
    const std::vector<engine::SceneObject*> taken = TakeAll(pool, 11);

    EXPECT_THAT(taken, Each(::testing::NotNull())) << "limit " << c.limit;
    EXPECT_EQ(taken.back()->Name(), "Enemy");
    EXPECT_TRUE(taken.back()->ActiveSelf());
    EXPECT_THAT(pool.OutsideInstances, SizeIs(11));
    EXPECT_THAT(pool.InsideInstances, SizeIs(c.insideAfter)) << "limit " << c.limit;
  }
}

TEST_F(PoolTest, ACyclicPoolTakesBackTheInstanceOutTheLongest) {
  Pool& pool = MakePool([this](Pool& p) {
    p.EmptyBehaviour = PoolEmptyBehaviour::ReturnCyclicallyAlreadyGiven;
    Journal(p);
  });
  const std::vector<engine::SceneObject*> taken = TakeAll(pool, 10);
  journal.clear();

  // With all ten out, the pool first returns the oldest one to itself and then hands it out again.
  // That is why the journal shows a full return before the take, and why the instance moves from
  // the front of the outside list to its back.
  const engine::Ref<engine::SceneObject> again = pool.TakeFromPool();

  EXPECT_EQ(again.Get(), taken.front());
  EXPECT_EQ(pool.OutsideInstances.back().Get(), taken.front());
  EXPECT_EQ(pool.OutsideInstances.front().Get(), taken[1]);
  EXPECT_THAT(pool.OutsideInstances, SizeIs(10));
  EXPECT_THAT(journal, ElementsAre("returning 0", "returned 0", "taking 0", "taken 0"));
  EXPECT_TRUE(again->ActiveSelf());
}

TEST_F(PoolTest, AnEmptyReturnNullPoolHandsOutNothingAndRaisesNothing) {
  Pool& pool = MakePool([](Pool& p) { p.EmptyBehaviour = PoolEmptyBehaviour::ReturnNull; });
  TakeAll(pool, 10);
  // Attached after the ten takes, so whatever the journal holds could only come from the failed
  // one.
  Journal(pool);

  EXPECT_FALSE(pool.TakeFromPool().Exists());
  EXPECT_THAT(journal, IsEmpty());
  EXPECT_THAT(pool.OutsideInstances, SizeIs(10));
}

TEST_F(PoolTest, APoolWithNothingToMakeOrTakeBackHandsOutNothing) {
  // Zero means that nothing is created when the pool runs dry, unlike the negative limit tested
  // above, which still yields an instance.
  Pool& noLimit = MakePool([](Pool& p) { p.CountToAllocateIfReachedLimit = 0; });
  TakeAll(noLimit, 10);
  EXPECT_FALSE(noLimit.TakeFromPool().Exists());

  // No instance was created, so there is none to take back and the cyclic behaviour has nothing to
  // give either.
  Pool& cyclicWithNoneOut = MakePool([](Pool& p) {
    p.CountToAllocateInStart = 0;
    p.EmptyBehaviour = PoolEmptyBehaviour::ReturnCyclicallyAlreadyGiven;
  });
  EXPECT_FALSE(cyclicWithNoneOut.TakeFromPool().Exists());
}

TEST_F(PoolTest, ANegativeStartCountCreatesNothing) {
  Pool& pool = MakePool([](Pool& p) { p.CountToAllocateInStart = -5; });
  // The setting itself is raised to 0, not just treated as 0 while allocating.
  EXPECT_EQ(pool.CountToAllocateInStart, 0);
  EXPECT_THAT(pool.InsideInstances, IsEmpty());
  EXPECT_EQ(pool.GetTransform().ChildCount(), 0u);
}

TEST_F(PoolTest, ASecondReturnIsIgnored) {
  Pool& pool = MakePool();
  engine::SceneObject& instance = *pool.TakeFromPool();
  pool.ReturnToPool(instance);
  // The journal and the log capture start after the first return, so they see only the repeated
  // one. Without this check the instance would be listed twice and could be handed out to two
  // users at once.
  Journal(pool);
  engine::LogCapture log;

  pool.ReturnToPool(instance);

  EXPECT_THAT(journal, IsEmpty());
  EXPECT_THAT(log.Entries(), IsEmpty());
  EXPECT_THAT(pool.InsideInstances, SizeIs(10));
}

TEST_F(PoolTest, ReturningAnObjectThePoolNeverGaveLogsAnErrorAndChangesNothing) {
  Pool& pool = MakePool();
  engine::SceneObject& stranger = Engine().CreateObject("Stranger");
  Journal(pool);
  engine::LogCapture log;

  pool.ReturnToPool(stranger);

  // The whole entry is compared: level, exact text and the name of the object concerned. A changed
  // wording in the pool breaks this test.
  EXPECT_THAT(log.Entries(), ElementsAre(engine::LogEntry{
                                 engine::LogLevel::Error,
                                 "This instance 'Stranger' was not given, but tries to return.", "Stranger"}));
  // The refusal has to come before deactivation, reparenting and events, since an object from
  // elsewhere must be left as it was.
  EXPECT_TRUE(stranger.ActiveSelf());
  EXPECT_EQ(stranger.GetTransform().Parent(), nullptr);
  EXPECT_THAT(journal, IsEmpty());
  EXPECT_THAT(pool.InsideInstances, SizeIs(10));
}

TEST_F(PoolTest, ChangeParentDetachesHandedOutInstancesKeepingTheirPlacement) {
  Pool& pool = MakePool([](Pool& p) { p.ChangeParent = true; });
  // The pool moves after its instances were created under it, and they move along. An instance
  // taken out is therefore at x = 3 in the world and must stay there when it is detached.
  pool.GetTransform().SetPosition({3, 0, 0});

  engine::SceneObject& instance = *pool.TakeFromPool();
  EXPECT_EQ(instance.GetTransform().Parent(), nullptr);
  EXPECT_EQ(instance.GetTransform().Position(), glm::vec3(3, 0, 0));

  instance.GetTransform().SetPosition({5, 0, 0});
  pool.ReturnToPool(instance);
  EXPECT_EQ(instance.GetTransform().Parent(), &pool.GetTransform());
  // Returning changes the parent but not the world position, so a pooled instance keeps its last
  // place until someone sets a new one.
  EXPECT_EQ(instance.GetTransform().Position(), glm::vec3(5, 0, 0));
}

TEST_F(PoolTest, WithoutChangeActiveStateInstancesStayActive) {
  Pool& pool = MakePool([](Pool& p) { p.ChangeActiveState = false; });
  // Even the initial filling leaves the instances active, so here the lists alone tell whether an
  // instance is in the pool.
  EXPECT_TRUE(pool.InsideInstances.front()->ActiveSelf());
  engine::SceneObject& instance = *pool.TakeFromPool();
  pool.ReturnToPool(instance);
  EXPECT_TRUE(instance.ActiveSelf());
  EXPECT_EQ(instance.GetComponent<LifecycleProbe>()->disables, 0);
}

TEST_F(PoolTest, InitializeRunsOnce) {
  Pool& pool = MakePool();
  // The creation step has already initialized the pool. This call just returns the name, and the
  // count stays at 10 instead of growing to 20.
  EXPECT_EQ(pool.Initialize(), "Enemy");
  EXPECT_THAT(pool.InsideInstances, SizeIs(10));
}

TEST_F(PoolTest, AnUnknownEmptyBehaviourFailsNamingIt) {
  // With no instances the take goes straight to the empty case, the only place where the behaviour
  // value matters.
  Pool& pool = MakePool([](Pool& p) { p.CountToAllocateInStart = 0; });
  pool.EmptyBehaviour = static_cast<PoolEmptyBehaviour>(7);
  try {
    pool.TakeFromPool();
    FAIL() << "expected an argument error";
  } catch (const std::invalid_argument& error) {
    EXPECT_THAT(error.what(), HasSubstr("EmptyBehaviour"));
  }
}

TEST_F(PoolTest, AnInstanceDestroyedByOthersIsNeverHandedOut) {
  Pool& pool = MakePool([](Pool& p) { p.CountToAllocateInStart = 2; });
  // The queue holds two instances. The front one is destroyed next, so this is the one the
  // following take must give.
  engine::SceneObject* survivor = pool.InsideInstances.back().Get();
  Engine().Destroy(*pool.InsideInstances.front());
  Step();

  // The dead reference at the front is dropped on the way to the survivor. Both are then gone from
  // the list, and the next take allocates under the default behaviour.
  EXPECT_EQ(pool.TakeFromPool().Get(), survivor);
  EXPECT_TRUE(pool.TakeFromPool().Exists()) << "the empty pool allocates rather than hand out the dead one";
}

TEST_F(PoolTest, APoolWithoutATemplateFailsItsCreationStep) {
  engine::LogCapture log;
  // An exception in the creation step is turned into a log entry and does not reach this call.
  // Calling Initialize directly lets the caller see it.
  Pool& pool = MakePool([](Pool& p) { p.Template = nullptr; });

  EXPECT_THAT(log.Entries(engine::LogLevel::Error),
              ElementsAre(::testing::Field(&engine::LogEntry::message, HasSubstr("has no Template"))));
  EXPECT_THROW(pool.Initialize(), std::invalid_argument);
}

}  // namespace
}  // namespace game
