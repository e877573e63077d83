/*
 * Plays shots, hits and waits against a built character scene and checks the order in which the
 * bullet label and the reload events change. BuildAndListen has to come first in a test, because
 * it builds the scene and only then can subscribe the callbacks that append to story. Shoot spends
 * bullets, StepSeconds lets the reload run, and TakeStory hands over the entries and empties the
 * list, so a check sees just what happened since the one before.
 */
#include <string>
#include <vector>

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include "game/player/character_controller.h"
#include "support/character_scene.h"

namespace game {
namespace {

using ::testing::ElementsAre;
using ::testing::IsEmpty;

// The magazine as the head-up display and the animation controller's reload events tell it, in order.
class CharacterReloadTest : public testing_support::CharacterTest {
 protected:
  // The bullet callback ignores the number it receives and records the label's text instead, so an
  // entry such as "5" also proves that the label was already up to date when the callback ran.
  void BuildAndListen(int reloadSpeed = 2) {
    BuildAtShootingPosition();
    Character().WeaponReloadSpeed = reloadSpeed;
    Character().NumberOfBulletsHasChanged.Subscribe([this](int) { story.push_back(BulletLabel()); });
    level.animation->ReloadingStarted.Subscribe([this] { story.push_back("ReloadingStarted"); });
    level.animation->ReloadingFinished.Subscribe([this] { story.push_back("ReloadingFinished"); });
  }

  std::string BulletLabel() { return Gui().InformationAboutNumberOfBullets->GetText(); }
  std::vector<std::string> TakeStory() { return std::exchange(story, {}); }
  void Shoot(int shots) {
    for (int shot = 0; shot < shots; ++shot) Touch(1.0);
  }

  std::vector<std::string> story;
};

class ReloadSpeedTest : public CharacterReloadTest, public ::testing::WithParamInterface<int> {};

TEST_P(ReloadSpeedTest, TheSixthShotStartsTheReloadAndTheMagazineIsFullAfterTheReloadTime) {
  const int reloadSpeed = GetParam();
  BuildAndListen(reloadSpeed);

  // Five shots bring the label from six down to "1", one bullet short of starting the reload.
  Shoot(5);
  EXPECT_THAT(TakeStory(), ElementsAre("5", "4", "3", "2", "1"));
  EXPECT_TRUE(Character().PossibilityShot());
  EXPECT_FALSE(level.reloadingSound->IsPlaying());

  Shoot(1);
  EXPECT_THAT(TakeStory(), ElementsAre("0", "ReloadingStarted")) << "the last bullet, not a seventh attempt";
  EXPECT_FALSE(Character().PossibilityShot());
  EXPECT_TRUE(level.reloadingSound->IsPlaying());
  EXPECT_TRUE(Gui().ReloadingInformation->ActiveSelf());
  EXPECT_EQ(Battle().SpentBullets(), 6.0f);

  // Brackets the end of the reload by 0.05 s on either side: with a reload time of 2, nothing may
  // happen by 1.95 s and everything must have happened by 2.05 s.
  StepSeconds(reloadSpeed - 0.05);
  EXPECT_THAT(TakeStory(), IsEmpty());
  EXPECT_FALSE(Character().PossibilityShot());
  StepSeconds(0.1);
  EXPECT_THAT(TakeStory(), ElementsAre("ReloadingFinished", "6"));
  EXPECT_TRUE(Character().PossibilityShot());
  EXPECT_TRUE(Character().Recharge);
}

TEST_P(ReloadSpeedTest, TheIndicatorTakesTwoSecondsWhateverTheReloadTime) {
  BuildAndListen(GetParam());
  Shoot(6);
  // The same two seconds hold for reload times of 1 and 3, so the indicator may outlast the reload
  // or vanish before it ends.
  StepSeconds(1.95);
  EXPECT_TRUE(Gui().ReloadingInformation->ActiveSelf());
  EXPECT_LT(Gui().ReloadingProgressbar->FillAmount(), 1.0f);
  StepSeconds(0.1);
  EXPECT_FALSE(Gui().ReloadingInformation->ActiveSelf());
  EXPECT_EQ(Gui().ReloadingProgressbar->FillAmount(), 1.0f);
}

INSTANTIATE_TEST_SUITE_P(Seconds, ReloadSpeedTest, ::testing::Values(1, 2, 3),
                         [](const ::testing::TestParamInfo<int>& info) {
                           return "Reload" + std::to_string(info.param) + "Seconds";
                         });

TEST_F(CharacterReloadTest, ATouchHeldThroughTheReloadFiresNothingAndTheNextTouchDoes) {
  BuildAndListen();
  Shoot(6);
  TakeStory();

  // The finger goes down during the reload of 2 s and lifts at 2.5 s, when shooting is possible
  // again, so only the time of the press can keep the lift from firing.
  Press();
  StepSeconds(2.5);
  ASSERT_TRUE(Character().PossibilityShot()) << "the reload ended while the finger was down";
  Release();
  EXPECT_THAT(TakeStory(), ElementsAre("ReloadingFinished", "6"));
  EXPECT_EQ(Battle().SpentBullets(), 6.0f);

  Shoot(1);
  EXPECT_THAT(TakeStory(), ElementsAre("5"));
}

TEST_F(CharacterReloadTest, AReloadRunningWhenTheRoundIsLostStillCompletes) {
  BuildAndListen();
  Shoot(6);
  for (int hit = 0; hit < 3; ++hit) Character().TakeDamage();
  ASSERT_EQ(Battle().BattleStatus, BattleStatus::Defeat);
  EXPECT_FALSE(Character().PossibilityShot());
  TakeStory();

  // Just over the default reload time of 2 s, counted after the defeat, so the reload has to end
  // within this step.
  StepSeconds(2.1);
  EXPECT_THAT(TakeStory(), ElementsAre("ReloadingFinished", "6"));
  // The finish panel keeps the gameplay layer current and the character stands still.
  EXPECT_TRUE(Gui().FinishPanel->ActiveSelf());
  EXPECT_TRUE(Character().PossibilityShot());
}

}  // namespace
}  // namespace game
