/*
 * Checks a component that removes its object after a delay: back into the pool if it came from
 * one, destroyed otherwise. The fixture sets up a pool of one template and a PoolManager. Each
 * test starts a countdown and steps past its end; the delay is announced during the call, the
 * removal comes later.
 */
#include "game/core/destroy_countdown.h"

#include <memory>
#include <vector>

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include "game/core/pool_manager.h"
#include "support/pool_fixture.h"

namespace game {
namespace {

using ::testing::ElementsAre;

class DestroyCountdownTest : public testing_support::PoolFixture {
 protected:
  DestroyCountdownTest() {
    engine::Engine::ConstructionScope scope(Engine());
    engine::SceneObject& object = Engine().CreateObject("manager");
    pool = &AddPool(object, shotTrace);
    object.AddComponent<PoolManager>();
  }

  // Member initializers run before the constructor's body, so the template exists when AddPool
  // takes it. The 2 s set here is the delay used when DestoyObject() gets no argument.
  std::shared_ptr<testing_support::CodeTemplate> shotTrace = std::make_shared<testing_support::CodeTemplate>(
      "ShotTrace", [](engine::SceneObject& root) { root.AddComponent<DestroyCountdown>()->CountDownTime = 2.0f; });
  Pool* pool = nullptr;
};

TEST_F(DestroyCountdownTest, APooledObjectAnnouncesTheDelayAtOnceAndReturnsToItsPoolAfterIt) {
  engine::SceneObject& trace = *PoolManager::Instantiate(*shotTrace);
  DestroyCountdown& countdown = *trace.GetComponent<DestroyCountdown>();
  std::vector<float> announced;
  countdown.ObjectDestroy.Subscribe([&announced](const float& delay) { announced.push_back(delay); });

  countdown.DestoyObject();

  EXPECT_THAT(announced, ElementsAre(2.0f));
  StepSeconds(1.9);
  EXPECT_TRUE(trace.ActiveSelf());
  StepSeconds(0.2);
  EXPECT_FALSE(trace.ActiveSelf());
  EXPECT_TRUE(trace.IsAlive());
  EXPECT_EQ(pool->InsideInstances.back().Get(), &trace);

  // Ready to be handed out again.
  const std::size_t queuedAhead = pool->InsideInstances.size() - 1;
  // A returned object joins the back of the queue. With three inside, two must be handed out
  // before the next request yields this one.
  for (std::size_t i = 0; i < queuedAhead; ++i) PoolManager::Instantiate(*shotTrace);
  EXPECT_EQ(PoolManager::Instantiate(*shotTrace).Get(), &trace);
}

TEST_F(DestroyCountdownTest, AnObjectWithoutAPoolIsDestroyedAfterTheDelay) {
  engine::SceneObject& loose = Engine().CreateObject("Loose");
  DestroyCountdown& countdown = *loose.AddComponent<DestroyCountdown>();
  // A Ref can be asked whether its object still exists; the plain reference must not be used once
  // the object is destroyed.
  engine::Ref<engine::SceneObject> looseRef(&loose);
  std::vector<float> announced;
  countdown.ObjectDestroy.Subscribe([&announced](const float& delay) { announced.push_back(delay); });

  countdown.DestoyObject(1.5f);

  EXPECT_THAT(announced, ElementsAre(1.5f));
  StepSeconds(1.4);
  EXPECT_TRUE(looseRef.Exists());
  StepSeconds(0.2);
  EXPECT_FALSE(looseRef.Exists());
}

// The first countdown returns the object at 1.0 s, and the second ends at 1.5 s on an object
// already in the pool. A second return would queue it twice, so two callers could be handed the
// same object.
TEST_F(DestroyCountdownTest, TwoCountdownsReturnAPooledObjectOnce) {
  engine::SceneObject& trace = *PoolManager::Instantiate(*shotTrace);
  DestroyCountdown& countdown = *trace.GetComponent<DestroyCountdown>();
  int returns = 0;
  pool->InstanceReturned.Subscribe([&returns](const engine::Ref<engine::SceneObject>&) { ++returns; });

  countdown.DestoyObject(1.0f);
  countdown.DestoyObject(1.5f);
  StepSeconds(2.0);

  EXPECT_EQ(returns, 1);
  EXPECT_FALSE(trace.ActiveSelf());
}

}  // namespace
}  // namespace game
