/*
 * Tests a trigger that raises NecessaryTimeHasPassed once a finger has been off the screen for
 * five seconds. The constructor subscribes three counters before the trigger's first frame. Touch
 * and Lift each change finger 0 and run one frame so that the trigger notices, and StepSeconds
 * then lets the wait run.
 */
#include "game/player/input_trigger.h"

#include <gtest/gtest.h>

#include "engine/input/input.h"
#include "support/engine_fixture.h"

namespace game {
namespace {

class InputTriggerTest : public testing_support::EngineTest {
 protected:
  InputTriggerTest() {
    trigger = Engine().CreateObject("InputTrigger").AddComponent<InputTrigger>();
    trigger->TouchStageBegan.Subscribe([this] { ++began; });
    trigger->TouchStageEnded.Subscribe([this] { ++ended; });
    trigger->NecessaryTimeHasPassed.Subscribe([this] { ++passed; });
    Step();
  }

  void Touch() {
    Engine().GetInput().PressFinger(0, {100, 100});
    Step();
  }
  void Lift() {
    Engine().GetInput().ReleaseFinger(0);
    Step();
  }

  InputTrigger* trigger = nullptr;
  int began = 0;
  int ended = 0;
  int passed = 0;
};

TEST_F(InputTriggerTest, FiresOnceTheFingerHasStayedOffForTheWholeTime) {
  Touch();
  Lift();
  StepSeconds(4.9);
  Touch();
  EXPECT_EQ(passed, 0) << "a new touch after 4.9 s cancels the wait";
  EXPECT_EQ(began, 2);
  EXPECT_EQ(ended, 1);

  Lift();
  // Stops two frames short of five seconds, and the two single steps that follow must complete the
  // wait.
  StepSeconds(5.0 - 2 * kFrame);
  EXPECT_EQ(passed, 0);
  Step(2);
  EXPECT_EQ(passed, 1);
  StepSeconds(10.0);
  EXPECT_EQ(passed, 1) << "once per lift";
}

TEST_F(InputTriggerTest, EveryLiftRestartsTheFullWait) {
  Touch();
  Lift();
  StepSeconds(3.0);
  Touch();
  Lift();
  // Seven seconds have now passed since the first lift but only four since the second, so a wait
  // left over from the first would already have fired.
  StepSeconds(4.0);
  EXPECT_EQ(passed, 0);
  StepSeconds(1.1);
  EXPECT_EQ(passed, 1);
}

TEST_F(InputTriggerTest, TheWaitRunsInScaledGameTime) {
  Engine().SetTimeScale(0.5f);
  Touch();
  Lift();
  // At half speed 9.8 s of frames are 4.9 s of game time; the next 0.3 s bring it to 5.05 s, past
  // the five needed.
  StepSeconds(9.8);
  EXPECT_EQ(passed, 0);
  StepSeconds(0.3);
  EXPECT_EQ(passed, 1);
}

TEST_F(InputTriggerTest, ACancelledTouchStartsNoWait) {
  Touch();
  Engine().GetInput().CancelFinger(0);
  Step();
  StepSeconds(6.0);
  EXPECT_EQ(ended, 0);
  EXPECT_EQ(passed, 0);
}

TEST_F(InputTriggerTest, DeactivationCancelsThePendingWaitAndSilencesTheTriggerUntilEnabled) {
  Touch();
  Lift();
  // Cleared because Deactivation raises TouchStageBegan itself, and the 1 expected below must come
  // from that call alone.
  began = 0;

  trigger->Deactivation();
  EXPECT_EQ(began, 1);
  EXPECT_FALSE(trigger->Enabled());

  StepSeconds(6.0);
  Touch();
  Lift();
  StepSeconds(6.0);
  EXPECT_EQ(passed, 0);
  EXPECT_EQ(began, 1);
  EXPECT_EQ(ended, 1);

  // Enabling does not revive the cancelled wait; a fresh touch and lift are needed to start one.
  trigger->SetEnabled(true);
  Touch();
  Lift();
  StepSeconds(5.1);
  EXPECT_EQ(passed, 1);
}

}  // namespace
}  // namespace game
