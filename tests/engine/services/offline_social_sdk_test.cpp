#include "engine/services/offline_social_sdk.h"

#include <memory>
#include <vector>

#include <gtest/gtest.h>

#include "support/engine_fixture.h"

namespace engine {
namespace {

constexpr float kFrame = 1.0f / 60.0f;

// Advances by whole frames until `seconds` have passed.
void Advance(OfflineSocialSdk& sdk, double seconds) {
  // Rounds up to whole frames, so 0.25 seconds runs 15 of them. The small slack keeps a rounding
  // error in the sum from adding one more.
  for (double passed = 0.0; passed < seconds - 1e-9; passed += kFrame) sdk.Advance(kFrame);
}

TEST(OfflineSocialSdkTest, InitialisesAfterItsDelayCallingItsCompletionOnce) {
  for (const auto outcome : {OfflineSocialSdk::Outcome::Succeeds, OfflineSocialSdk::Outcome::Fails}) {
    OfflineSocialSdk sdk(outcome);
    int completions = 0;
    sdk.Init([&] { ++completions; }, {});
    // Stops two frames short and then steps three, so the deadline is crossed without depending on
    // the exact frame it falls in.
    Advance(sdk, OfflineSocialSdk::kInitDelay - 2 * kFrame);
    EXPECT_EQ(completions, 0);
    EXPECT_FALSE(sdk.IsInitialized());
    Advance(sdk, 3 * kFrame);
    EXPECT_EQ(completions, 1);
    // Completion says only that the attempt ended; success has to be asked for separately.
    EXPECT_EQ(sdk.IsInitialized(), outcome == OfflineSocialSdk::Outcome::Succeeds);
    Advance(sdk, 2.0);
    EXPECT_EQ(completions, 1) << "nothing is retried";
  }
}

TEST(OfflineSocialSdkTest, ASecondInitWhileOneIsUnderWayJoinsIt) {
  OfflineSocialSdk sdk;
  std::vector<int> completed;
  sdk.Init([&] { completed.push_back(1); }, {});
  Advance(sdk, 0.25);
  sdk.Init([&] { completed.push_back(2); }, {});
  // Only the rest of the first delay passes, so the second call must not restart it. Both
  // completions then run in the order of their calls.
  Advance(sdk, OfflineSocialSdk::kInitDelay - 0.25);
  EXPECT_EQ(completed, (std::vector<int>{1, 2}));
  EXPECT_EQ(sdk.InitCalls(), 2u);
}

TEST(OfflineSocialSdkTest, OnlyAnInitialisedSdkRecordsActivationsAndObserversHearThem) {
  OfflineSocialSdk sdk;
  int heard = 0;
  const auto observer = sdk.AddActivationObserver([&] { ++heard; });
  // Too early to count: the activation is dropped, neither recorded nor reported to the observer.
  sdk.ActivateApp();
  EXPECT_EQ(sdk.Activations(), 0u);
  sdk.Init({}, {});
  Advance(sdk, OfflineSocialSdk::kInitDelay);
  sdk.ActivateApp();
  sdk.ActivateApp();
  EXPECT_EQ(sdk.Activations(), 2u);
  EXPECT_EQ(heard, 2);
  sdk.RemoveActivationObserver(observer);
  sdk.ActivateApp();
  EXPECT_EQ(heard, 2);
}

TEST(OfflineSocialSdkTest, HidesTheGameOnlyOnceInitialisedAndOnlyWhenThatChangesSomething) {
  OfflineSocialSdk sdk;
  std::vector<bool> shown;
  // The second callback is told whether the game is shown: false when it is hidden, true when it
  // returns.
  sdk.Init({}, [&](bool value) { shown.push_back(value); });
  sdk.SetGameShown(false);
  EXPECT_TRUE(shown.empty()) << "its interface cannot come up before it is initialised";
  Advance(sdk, OfflineSocialSdk::kInitDelay);
  // Repeating the current state is silent, so these four calls give just two notifications.
  sdk.SetGameShown(false);
  sdk.SetGameShown(false);
  sdk.SetGameShown(true);
  sdk.SetGameShown(true);
  EXPECT_EQ(shown, (std::vector<bool>{false, true}));
}

TEST(OfflineSocialSdkTest, AFailedSdkNeverHidesTheGame) {
  OfflineSocialSdk sdk(OfflineSocialSdk::Outcome::Fails);
  int told = 0;
  sdk.Init({}, [&](bool) { ++told; });
  // The delay has run out and the attempt has failed, so the call below is refused for good, not
  // merely too early.
  Advance(sdk, OfflineSocialSdk::kInitDelay);
  sdk.SetGameShown(false);
  EXPECT_EQ(told, 0);
  EXPECT_TRUE(sdk.GameShown());
}

class EngineSocialSdkTest : public testing_support::EngineTest {};

TEST_F(EngineSocialSdkTest, TheEngineAdvancesItsSdkInRealTimeEvenWhileTheGameStandsStill) {
  auto owned = std::make_unique<OfflineSocialSdk>();
  // Taken before ownership moves to the engine; moving a unique_ptr leaves the object at its
  // address, so the reference stays good.
  OfflineSocialSdk& sdk = *owned;
  Engine().SetSocialSdk(std::move(owned));
  bool completed = false;
  sdk.Init([&] { completed = true; }, {});
  // Game time stands still from here, so only real time can finish the initialisation.
  Engine().SetTimeScale(0.0f);
  StepSeconds(OfflineSocialSdk::kInitDelay);
  EXPECT_TRUE(completed);
  EXPECT_EQ(Engine().Clock().gameTime, 0.0);
}

class TimeScaleObserverTest : public testing_support::EngineTest {};

TEST_F(TimeScaleObserverTest, EveryWriteOfTheTimeScaleIsHeard) {
  std::vector<float> heard;
  const auto observer = Engine().AddTimeScaleObserver([&](float value) { heard.push_back(value); });
  Engine().SetTimeScale(0.5f);
  // Writing the same value again is still reported, unlike the repeated SetGameShown calls above.
  Engine().SetTimeScale(0.5f);
  Engine().SetTimeScale(1.0f);
  Engine().RemoveTimeScaleObserver(observer);
  Engine().SetTimeScale(0.0f);
  EXPECT_EQ(heard, (std::vector<float>{0.5f, 0.5f, 1.0f}));
}

}  // namespace
}  // namespace engine
