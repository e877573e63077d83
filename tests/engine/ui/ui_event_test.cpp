/*
 * Checks the order in which an event calls its listeners and which ones it leaves out: those
 * unsubscribed, those whose owner or target was destroyed, and those added while it is being
 * raised.
 */
#include <string>
#include <type_traits>
#include <vector>

#include <gtest/gtest.h>

#include "engine/ui/button.h"
#include "engine/ui/ui_event.h"
#include "support/engine_fixture.h"

namespace {

class UiEventTest : public testing_support::EngineTest {};

TEST_F(UiEventTest, AuthoredListenersRunFirstAndDestroyedOnesAreSkipped) {
  engine::SceneObject& target = Engine().CreateObject("target");
  engine::SceneObject& owner = Engine().CreateObject("owner");
  engine::UIEvent<float> event;
  static_assert(std::is_same_v<engine::UIEvent<float>::Argument, float>);
  static_assert(std::is_void_v<engine::Button::ClickedEvent::Argument>);
  std::vector<std::string> calls;
  const auto removed = event.Subscribe([&](const float&) { calls.push_back("removed"); });
  event.Subscribe([&](const float& v) { calls.push_back("code " + std::to_string(static_cast<int>(v))); });
  event.Subscribe([&](const float&) { calls.push_back("owned"); }, &owner);
  event.AddAuthoredListener(&target, [&](const float&) { calls.push_back("authored"); });
  // With no target that could be destroyed, this listener is still called after both objects are
  // gone.
  event.AddAuthoredListener({}, [&](const float&) { calls.push_back("unset target"); });
  event.Unsubscribe(removed);
  event.Raise(3.0f);
  EXPECT_EQ(calls, (std::vector<std::string>{"authored", "unset target", "code 3", "owned"}));

  Engine().Destroy(target);
  Engine().Destroy(owner);
  Step();
  calls.clear();
  event.Raise(4.0f);
  EXPECT_EQ(calls, (std::vector<std::string>{"unset target", "code 4"}));
}

TEST_F(UiEventTest, AListenerAddedDuringARaiseWaitsForTheNext) {
  engine::UIEvent<void> event;
  int late = 0;
  // Each raise adds one more counter. The first raise runs only this adder; the second runs it and
  // the first counter, so late is 1 while the newest counter waits for a third.
  event.Subscribe([&] { event.Subscribe([&] { ++late; }); });
  event.Raise();
  EXPECT_EQ(late, 0);
  event.Raise();
  EXPECT_EQ(late, 1);
}

}  // namespace
