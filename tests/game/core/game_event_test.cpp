/*
 * Pins down the order and lifetime rules of the event type. Listeners write into one shared
 * journal, and each test compares that journal with the exact sequence it expects after a raise.
 * The cases cover authored against code listeners, repeated subscriptions, destroyed targets, and
 * changes, nested raises or exceptions that occur while a raise is running.
 */
#include "game/core/game_event.h"

#include <stdexcept>
#include <string>
#include <vector>

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include "engine/runtime/engine.h"
#include "game/core/common_events.h"
#include "support/engine_fixture.h"

namespace game {
namespace {

using ::testing::ElementsAre;

// Writes which of its operations ran, and with what, into a shared journal.
class Recorder : public engine::Component {
 public:
  // The journal is held by reference so that all recorders of a test write into one list and their
  // relative order can be read from it.
  explicit Recorder(std::vector<std::string>& journal) : journal_(journal) {}
  // Entries have the form "a.Ping", or "a.Take7" with the value appended, so an entry shows the
  // target, the operation and the argument.
  void Ping() { journal_.push_back(Owner().Name() + ".Ping"); }
  void Other() { journal_.push_back(Owner().Name() + ".Other"); }
  void Take(int value) { journal_.push_back(Owner().Name() + ".Take" + std::to_string(value)); }

 private:
  std::vector<std::string>& journal_;
};

class GameEventTest : public testing_support::EngineTest {
 protected:
  Recorder& MakeRecorder(const std::string& name) {
    return *Engine().CreateObject(name).AddComponent<Recorder>(journal);
  }

  std::vector<std::string> journal;
};

TEST_F(GameEventTest, AuthoredListenersRunFirstThenCodeListenersInSubscriptionOrder) {
  Recorder& a = MakeRecorder("a");
  Recorder& b = MakeRecorder("b");
  IntEvent event;
  // b subscribes before a although a was created first, which shows that the order follows
  // subscription and not creation.
  event.Subscribe(&b, &Recorder::Take);
  event.Subscribe([this](const int& v) { journal.push_back("lambda" + std::to_string(v)); });
  event.Subscribe(&a, &Recorder::Take);
  // Added last, still first: authored listeners precede everything code subscribed.
  event.AddAuthoredListener(&a, [&a](const int&) { a.Take(100); });
  event.AddAuthoredListener(&b, [&b](const int&) { b.Take(200); });

  event.Raise(7);

  EXPECT_THAT(journal, ElementsAre("a.Take100", "b.Take200", "b.Take7", "lambda7", "a.Take7"));
}

TEST_F(GameEventTest, ASubscriptionRepeatedRunsPerSubscriptionAndOneUnsubscribeRemovesThemAll) {
  Recorder& a = MakeRecorder("a");
  Recorder& b = MakeRecorder("b");
  GameEvent<> event;
  // Listeners are not merged when target and operation repeat. With the authored one, a's Ping is
  // listed three times and runs three times per raise.
  event.Subscribe(&a, &Recorder::Ping);
  event.Subscribe(&b, &Recorder::Ping);
  event.Subscribe(&a, &Recorder::Ping);
  event.Subscribe(&a, &Recorder::Other);
  event.AddAuthoredListener(&a, [&a] { a.Ping(); });

  event.Raise();
  EXPECT_THAT(journal, ElementsAre("a.Ping", "a.Ping", "b.Ping", "a.Ping", "a.Other"));

  // Same target and same operation only: b's Ping and a's Other stay, and so does the authored listener.
  journal.clear();
  event.Unsubscribe(&a, &Recorder::Ping);
  event.Raise();
  EXPECT_THAT(journal, ElementsAre("a.Ping", "b.Ping", "a.Other"));
}

TEST_F(GameEventTest, ALambdaIsUnsubscribedByItsIdAlone) {
  GameEvent<> event;
  int first = 0;
  int second = 0;
  // A lambda has no target and operation pair to match against, so the returned id is the only
  // handle for removing it.
  const SubscriptionId id = event.Subscribe([&first] { ++first; });
  event.Subscribe([&second] { ++second; });

  event.Unsubscribe(id);
  event.Raise();

  EXPECT_EQ(first, 0);
  EXPECT_EQ(second, 1);
}

TEST_F(GameEventTest, ListenersOfDestroyedObjectsAreSkippedAndStayListed) {
  Recorder& gone = MakeRecorder("gone");
  Recorder& kept = MakeRecorder("kept");
  engine::SceneObject& ownerOfLambda = Engine().CreateObject("owner");
  GameEvent<> event;
  event.AddAuthoredListener(&gone, [&gone] { gone.Ping(); });
  event.Subscribe(&gone, &Recorder::Ping);
  // The second argument ties the lambda to an object's life. The lambda after it has no owner and
  // so keeps running whatever is destroyed.
  event.Subscribe([this] { journal.push_back("owned"); }, &ownerOfLambda);
  event.Subscribe([this] { journal.push_back("free"); });
  event.Subscribe(&kept, &Recorder::Ping);

  // Three of the five listeners lose their object here: both that call gone and the lambda tied to
  // the owner. The step lets the destruction finish before the raise.
  Engine().Destroy(gone.Owner());
  Engine().Destroy(ownerOfLambda);
  Step();
  event.Raise();

  EXPECT_THAT(journal, ElementsAre("free", "kept.Ping"));
  // Dead listeners are passed over during a raise but not removed, so the count still includes
  // them.
  EXPECT_EQ(event.ListenerCount(), 5u);
}

TEST_F(GameEventTest, ChangesMadeDuringARaiseTakeEffectFromTheNextRaise) {
  GameEvent<> event;
  SubscriptionId late = 0;
  SubscriptionId removed = 0;
  event.Subscribe([&] {
    journal.push_back("first");
    // An id of 0 stands for "not subscribed yet" in this test. The check keeps the second raise
    // from adding another late listener.
    if (late == 0) late = event.Subscribe([this] { journal.push_back("late"); });
    // Runs on both raises. In the first it removes a listener that is still due and runs once
    // more, and in the second the id is no longer listed and the call has no effect.
    event.Unsubscribe(removed);
  });
  // Assigned before the first raise. The listener above captures the variable by reference and
  // therefore sees this id and not the initial 0.
  removed = event.Subscribe([this] { journal.push_back("removed"); });

  event.Raise();
  EXPECT_THAT(journal, ElementsAre("first", "removed"));

  journal.clear();
  event.Raise();
  EXPECT_THAT(journal, ElementsAre("first", "late"));
}

TEST_F(GameEventTest, ARaiseFromInsideAListenerSeesTheChangesAlreadyMade) {
  GameEvent<int> event;
  bool subscribed = false;
  event.Subscribe([&](const int& depth) {
    journal.push_back("outer" + std::to_string(depth));
    if (!subscribed) {
      subscribed = true;
      event.Subscribe([this](const int& d) { journal.push_back("added" + std::to_string(d)); });
    }
    // Only the outer call raises again, which ends the recursion at depth 1. The new listener was
    // added before this point, so the nested raise includes it, but the outer one has no "added0".
    if (depth == 0) event.Raise(1);
  });

  event.Raise(0);

  // The nested raise rebuilt the list; the outer one finished with the list it started with.
  EXPECT_THAT(journal, ElementsAre("outer0", "outer1", "added1"));
}

TEST_F(GameEventTest, AListenersFailureReachesTheRaiserAndTheNextRaiseStillRuns) {
  GameEvent<> event;
  int calls = 0;
  event.Subscribe([&calls] {
    // Fails on the first call only. The exception leaves the raise at once, so the listener after
    // it does not run, and the second raise shows that the event is still usable.
    if (++calls == 1) throw std::runtime_error("listener failed");
  });
  event.Subscribe([this] { journal.push_back("after"); });

  EXPECT_THROW(event.Raise(), std::runtime_error);
  EXPECT_TRUE(journal.empty());

  event.Raise();
  EXPECT_EQ(calls, 2);
  EXPECT_THAT(journal, ElementsAre("after"));
}

}  // namespace
}  // namespace game
