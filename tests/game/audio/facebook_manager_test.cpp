/*
 * Checks how the manager starts the social SDK, reports activations and stops game time while the
 * SDK covers the game. A test installs an offline SDK with a chosen outcome, creates the manager
 * and steps past the delay, then reads the SDK's counters and the captured log. The SDK must be
 * installed first, because creating the manager already calls its initialisation.
 */
#include "game/audio/facebook_manager.h"

#include <memory>
#include <string>

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include "engine/services/log.h"
#include "engine/services/offline_social_sdk.h"
#include "game/core/extension_methods.h"
#include "support/quiet_engine_test.h"

namespace game {
namespace {

using engine::OfflineSocialSdk;

constexpr const char* kFailure = "Failed to Initialize the Facebook SDK";

// The engine with an offline SDK the test holds on to, and the information lines the managers log.
class FacebookManagerTest : public testing_support::QuietEngineTest {
 protected:
  void UseSdk(OfflineSocialSdk::Outcome outcome) {
    auto owned = std::make_unique<OfflineSocialSdk>(outcome);
    // The engine takes ownership on the next line, so the raw pointer is fetched before the move
    // and is valid only while the engine keeps this SDK.
    sdk = owned.get();
    Engine().SetSocialSdk(std::move(owned));
  }
  engine::SceneObject& CreateManager(const std::string& name = "FacebookManager") {
    engine::SceneObject& object = Engine().CreateObjectIn(Engine().ActiveScene(), name);
    object.AddComponent<FacebookManager>();
    return object;
  }
  int Failures() const {
    int count = 0;
    for (const engine::LogEntry& entry : log.Entries()) {
      if (entry.message == kFailure) {
        // The level is checked for each matching line as it is counted, so a failure logged as an
        // error fails the test even when the count is right.
        EXPECT_EQ(entry.level, engine::LogLevel::Info) << "a failed start-up is no error";
        ++count;
      }
    }
    return count;
  }
  // Until the SDK's initialisation has surely finished.
  void StepPastInit() { StepSeconds(OfflineSocialSdk::kInitDelay + 0.1); }

  engine::LogCapture log;
  OfflineSocialSdk* sdk = nullptr;
};

TEST_F(FacebookManagerTest, ReportsOneActivationOnceTheSdkHasInitialised) {
  UseSdk(OfflineSocialSdk::Outcome::Succeeds);
  CreateManager();
  EXPECT_EQ(sdk->InitCalls(), 1u);
  // Half the delay is too early for an activation, which shows that it waits for the SDK and is
  // not sent on creation.
  StepSeconds(OfflineSocialSdk::kInitDelay / 2);
  EXPECT_EQ(sdk->Activations(), 0u);
  StepPastInit();
  EXPECT_EQ(sdk->Activations(), 1u);
  StepSeconds(2.0);
  EXPECT_EQ(sdk->Activations(), 1u);
  EXPECT_EQ(Failures(), 0);
}

TEST_F(FacebookManagerTest, AFailingSdkLogsItsInformationLineOnceAndReportsNoActivation) {
  UseSdk(OfflineSocialSdk::Outcome::Fails);
  CreateManager();
  StepPastInit();
  StepSeconds(2.0);
  EXPECT_EQ(Failures(), 1);
  EXPECT_EQ(sdk->Activations(), 0u);
  EXPECT_EQ(sdk->InitCalls(), 1u) << "nothing is retried";
}

TEST_F(FacebookManagerTest, ADuplicateCreatedOnceTheSdkIsReadyReportsOneMoreActivationAndGoes) {
  UseSdk(OfflineSocialSdk::Outcome::Succeeds);
  CreateManager();
  StepPastInit();
  // The Ref can be asked whether its object still exists, which a plain reference could not answer
  // once the duplicate is destroyed.
  const engine::Ref<engine::SceneObject> duplicate(&CreateManager("Duplicate"));
  EXPECT_EQ(sdk->Activations(), 2u) << "at once, in its creation step";
  EXPECT_EQ(sdk->InitCalls(), 1u);
  // The duplicate is removed during this step and not inside its own creation, so its activation
  // is checked before it.
  Step();
  EXPECT_FALSE(duplicate.Exists());
  ASSERT_TRUE(FacebookManager::Instance());
  EXPECT_EQ(FacebookManager::Instance()->Owner().Name(), "FacebookManager");
}

TEST_F(FacebookManagerTest, ADuplicateCreatedDuringTheInitialisationStillGetsItsActivationAfterItIsGone) {
  UseSdk(OfflineSocialSdk::Outcome::Succeeds);
  CreateManager();
  Step();
  const engine::Ref<engine::SceneObject> duplicate(&CreateManager("Duplicate"));
  Step();
  // The duplicate has to be gone before the delay ends; otherwise the second activation would not
  // show that the request outlives its object.
  ASSERT_FALSE(duplicate.Exists());
  StepPastInit();
  EXPECT_EQ(sdk->Activations(), 2u) << "one per creation";
}

TEST_F(FacebookManagerTest, TheSdkCoveringTheGameStopsTimeAndShowingItRunsAtFullSpeedEvenAfterSlowMotion) {
  UseSdk(OfflineSocialSdk::Outcome::Succeeds);
  CreateManager();
  StepPastInit();
  // Slow motion is set first, so that a mere return to the earlier scale would give 0.3 and be
  // told apart from full speed.
  ExtensionMethods::PassingTime(0.3f);

  sdk->SetGameShown(false);
  EXPECT_EQ(Engine().TimeScale(), 0.0f);
  const double hiddenAt = Engine().Clock().gameTime;
  StepSeconds(1.0);
  EXPECT_EQ(Engine().Clock().gameTime, hiddenAt) << "the game stands still behind the SDK";

  sdk->SetGameShown(true);
  EXPECT_EQ(Engine().TimeScale(), 1.0f) << "not the slow motion's 0.3";
  StepSeconds(1.0);
  // No game time passed while hidden, so hiddenAt still serves as the starting point. One second
  // at full speed adds 1.0, where the slow motion would add only 0.3.
  EXPECT_NEAR(Engine().Clock().gameTime - hiddenAt, 1.0, 1e-6);
}

}  // namespace
}  // namespace game
