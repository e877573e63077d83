/*
 * Checks a round from its first touch to victory or defeat, including the counters, accuracy,
 * stored progress and multi kills. Build joins a loader scene with a level, sets the enemy count,
 * subscribes a log to the round's events and runs one step for the start-up. Tests then drive the
 * round by touches and by writing enemies, lives and bullets, and read the events, the labels and
 * the settings store. Time matters in two places: a victory takes effect after a delay, and kills
 * are grouped into windows of time.
 */
#include "game/battle/battle_settings.h"

#include <algorithm>
#include <ostream>
#include <string>
#include <vector>

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include "engine/input/input.h"
#include "engine/services/settings_store.h"
#include "support/game_scenes.h"
#include "support/quiet_engine_test.h"
#include "support/scene_name.h"

namespace game {
namespace {

using ::testing::Contains;
using ::testing::ElementsAre;
using ::testing::IsEmpty;
using ::testing::Not;

class BattleSettingsTest : public testing_support::QuietEngineTest {
 protected:
  // A loader scene that loads nothing by itself, a level with `enemies` written before the start-up.
  void Build(int enemies, float delay = 0.0f) {
    loaderScene = testing_support::BuildLoaderScene(Engine(), Engine().ActiveScene(), false);
    // The level scene has build index 8, the number used later to find and unload it.
    level = testing_support::BuildLevelScene(Engine(), Engine().CreateScene("Level", 8));
    loaderScene.loader->ActiveScene = ScenesInBuild::Level7;
    // As after the level's load, so that touches are no taps on the start screen.
    loaderScene.gui->SetCurrentActiveUILayer(GuiControllerExtension::UILayers::GameplayLayer);
    // The delay is kept in whole seconds, so a fraction passed to Build is cut off.
    Battle().DelayBeforeMovingToNextLevel = static_cast<int>(delay);
    // The count is written before the subscriptions, so this first write leaves nothing in the
    // event log.
    Battle().SetEnemies(enemies);
    Battle().RoundHasStarted.Subscribe([this] { events.push_back("started"); });
    Battle().RoundIsFinished.Subscribe([this] { events.push_back("finished"); });
    Battle().RoundFailed.Subscribe([this] { events.push_back("failed"); });
    Battle().MultiKill.Subscribe([this] { events.push_back("multi kill"); });
    // The text includes the count as seen inside the handler, which shows whether the event comes
    // before or after the new value is stored.
    Battle().EnemyWasKilled.Subscribe([this] { events.push_back("killed, " + std::to_string(Battle().Enemies())); });
    Step();
  }

  void Touch() {
    // Press and release each get their own step, so one Touch takes two frames and the engine sees
    // both stages.
    Engine().GetInput().PressFinger(0, {500, 500});
    Step();
    Engine().GetInput().ReleaseFinger(0);
    Step();
  }

  BattleSettings& Battle() { return *level.battle; }
  GuiController& Gui() { return *loaderScene.gui; }
  engine::SettingsStore& Store() { return engine::SettingsStore::Current(); }
  const std::string& Label() { return Gui().AnimationText->GetText(); }

  testing_support::LoaderScene loaderScene;
  testing_support::LevelScene level;
  std::vector<std::string> events;
};

TEST_F(BattleSettingsTest, BeforeTheFirstTouchTheHintShowsAndTheCountIsWritten) {
  Build(4);
  EXPECT_FALSE(Battle().RoundIsStarted);
  EXPECT_EQ(Battle().BattleStatus, BattleStatus::InProgress);
  EXPECT_TRUE(Gui().TextAboutBeginningOfRound->Owner().ActiveSelf());
  EXPECT_EQ(Gui().TextCountOfEnemies->GetText(), "4");

  Battle().SetEnemies(3);
  EXPECT_EQ(Gui().TextCountOfEnemies->GetText(), "3") << "later writes follow";
}

TEST_F(BattleSettingsTest, TheFirstTouchStartsTheRoundOnceAndBeforeTheShotHandlerSeesIt) {
  Build(4);
  // The trigger is switched off by hand so that finding it on afterwards shows the round's start
  // enabled it.
  loaderScene.trigger->SetEnabled(false);
  std::vector<bool> startedWhenShotHandlerRan;
  // This handler joins after the start-up and notes whether the round had already begun at each
  // touch. Even the first touch must show true, or the opening shot would be handled before the
  // round exists.
  loaderScene.input->TouchStatusHasChanged.Subscribe([&](TouchStage stage) {
    if (stage == TouchStage::Began) startedWhenShotHandlerRan.push_back(Battle().RoundIsStarted);
  });

  Touch();
  Touch();

  EXPECT_THAT(events, ElementsAre("started"));
  EXPECT_THAT(startedWhenShotHandlerRan, ElementsAre(true, true));
  EXPECT_TRUE(Battle().RoundIsStarted);
  EXPECT_EQ(Battle().InitialNumberEnemies(), 4.0f);
  EXPECT_FALSE(Gui().TextAboutBeginningOfRound->Owner().ActiveSelf());
  EXPECT_TRUE(loaderScene.trigger->Enabled());
}

TEST_F(BattleSettingsTest, CountersRaiseOnEveryWriteAndOnlyALowerEnemyCountIsAKill) {
  Build(0);
  std::vector<int> enemies, spent;
  Battle().NumberEnemiesHasChanged.Subscribe([&](int value) { enemies.push_back(value); });
  Battle().SpentBulletsHasChanged.Subscribe([&](int value) { spent.push_back(value); });

  // The writes rise from 0 to 5, repeat 5 and then drop to 4. All three report a changed count,
  // but only the drop is a kill.
  Battle().SetEnemies(5);
  Battle().SetEnemies(5);
  Battle().SetEnemies(4);
  Battle().SetSpentBullets(2.7f);
  Battle().SetSpentBullets(-1.5f);

  EXPECT_THAT(enemies, ElementsAre(5, 5, 4));
  EXPECT_THAT(events, ElementsAre("killed, 5")) << "raised while the old count is still stored";
  EXPECT_THAT(spent, ElementsAre(2, -1)) << "truncated toward zero";
}

struct VictoryCase {
  ScenesInBuild won;
  int storedNext;
};

// The printed text becomes the suffix of the test's name, so it may hold only letters, digits and
// underscores. It has to be in the namespace of VictoryCase for the test library to find it.
void PrintTo(const VictoryCase& c, std::ostream* out) { *out << "Won" << testing_support::SceneName(c.won); }

class BattleVictoryTest : public BattleSettingsTest, public ::testing::WithParamInterface<VictoryCase> {};

TEST_P(BattleVictoryTest, NoEnemyLeftWinsAfterTheDelayAndStoresTheNextLevel) {
  // The total is stored before Build because the GUI's set-up writes a default of 1 otherwise; the
  // victory then raises 6 to 7.
  Store().SetInt("TotalCompletedLevels", 6);
  Build(4, 2.0f);
  // This replaces the Level7 that Build has set, since the stored next level depends on the scene
  // that was won.
  loaderScene.loader->ActiveScene = GetParam().won;
  Touch();
  // Accuracy uses the 4 enemies counted at the start, not those left: 4 / 6 is 66.7 percent, which
  // rounds to 67.
  Battle().SetSpentBullets(6.0f);
  for (int left = 3; left >= 0; --left) Battle().SetEnemies(left);
  EXPECT_EQ(Gui().TextCountOfEnemies->GetText(), "0");

  StepSeconds(1.9);
  // At 1.9 s of the 2 s delay the round is still running. The check looks for one event and not
  // the whole list, because four kills in quick succession may also add a multi kill.
  EXPECT_THAT(events, Not(Contains("finished")));
  EXPECT_TRUE(Battle().RoundIsStarted);

  StepSeconds(0.2);
  EXPECT_EQ(events.back(), "finished");
  EXPECT_EQ(Battle().BattleStatus, BattleStatus::Victory);
  EXPECT_FALSE(Battle().RoundIsStarted);
  EXPECT_EQ(Label(), "level completed");
  EXPECT_TRUE(Gui().AnimationTextObject->ActiveSelf());
  EXPECT_EQ(Battle().ShootingAccuracy(), 67);
  EXPECT_EQ(Gui().TextShootingAccuracy->GetText(), "67%");
  // The bar takes the percentage as a fraction, so 67 becomes 0.67.
  EXPECT_FLOAT_EQ(loaderScene.accuracyBar->СompletionLow->FillAmount(), 0.67f);
  EXPECT_EQ(loaderScene.accuracyBar->AccompanyingDesignation->GetText(), "middle accuracy");
  EXPECT_FALSE(loaderScene.trigger->Enabled());
  EXPECT_EQ(Store().GetInt("Level"), GetParam().storedNext);
  EXPECT_EQ(Store().GetInt("TotalCompletedLevels"), 7);
}

// The stored number is the build index of the next level: Level7 has index 8 and gives 9, and
// Level1 gives 3. After Level20 it wraps round to 2, the first level.
INSTANTIATE_TEST_SUITE_P(Levels, BattleVictoryTest,
                         ::testing::Values(VictoryCase{ScenesInBuild::Level7, 9}, VictoryCase{ScenesInBuild::Level1, 3},
                                           VictoryCase{ScenesInBuild::Level20, 2}),
                         ::testing::PrintToStringParamName());

TEST_F(BattleSettingsTest, NoLifeLeftLosesTheRoundAtOnceAndStoresNothing) {
  Store().SetInt("Level", 8);
  Build(3);
  Touch();
  Battle().SetSpentBullets(2.0f);
  // Both the spent bullets and an accuracy of 50 are set so that the later 0 shows the defeat
  // clears the result and does not calculate it, as 3 enemies over 2 bullets would give 150.
  Battle().SetShootingAccuracy(50);

  level.character->SetLives(1);
  EXPECT_THAT(events, ElementsAre("started"));

  level.character->SetLives(0);
  EXPECT_THAT(events, ElementsAre("started", "failed"));
  EXPECT_EQ(Battle().BattleStatus, BattleStatus::Defeat);
  EXPECT_FALSE(Battle().RoundIsStarted);
  EXPECT_EQ(Battle().ShootingAccuracy(), 0);
  EXPECT_EQ(Gui().TextShootingAccuracy->GetText(), "0%");
  EXPECT_FALSE(loaderScene.trigger->Enabled());
  // The extra second would bring out a store that came late; the level must still be 8.
  StepSeconds(1.0);
  EXPECT_EQ(Store().GetInt("Level"), 8);
  EXPECT_EQ(Store().GetInt("TotalCompletedLevels"), 1) << "the default the GUI's set-up wrote";
}

TEST_F(BattleSettingsTest, ADefeatDuringTheVictoryDelayIsOverwrittenByTheVictory) {
  Store().SetInt("TotalCompletedLevels", 1);
  Build(1, 1.0f);
  Touch();
  Battle().SetEnemies(0);
  // The last life goes while the victory is still waiting. The defeat applies at once, but it does
  // not cancel the wait, so both end events appear in the log.
  level.character->SetLives(0);
  EXPECT_EQ(Battle().BattleStatus, BattleStatus::Defeat);

  StepSeconds(1.1);

  EXPECT_EQ(Battle().BattleStatus, BattleStatus::Victory);
  // One enemy means one kill, so no multi kill can enter the list and its full order can be
  // checked.
  EXPECT_THAT(events, ElementsAre("started", "killed, 1", "failed", "finished"));
  EXPECT_EQ(Store().GetInt("Level"), 9);
}

TEST_F(BattleSettingsTest, AVictoryWhoseLevelIsUnloadedDuringTheDelayDoesNothing) {
  Store().SetInt("Level", 8);
  Build(1, 1.0f);
  Touch();
  Battle().SetEnemies(0);

  // The waiting victory belongs to the level, so unloading the scene must end it. Had it gone on,
  // the stored level would be 9.
  Engine().UnloadScene(*Engine().FindScene(8));
  StepSeconds(1.1);

  EXPECT_EQ(Store().GetInt("Level"), 8);
  EXPECT_NE(Label(), "level completed");
}

TEST_F(BattleSettingsTest, AccuracyIsInitialEnemiesPerSpentBulletRoundedHalfToEven) {
  struct Case {
    float enemies;
    float bullets;
    int percent;
  };
  Build(0);
  // Two cases land exactly on a half: 5 / 8 is 62.5 and goes down to the even 62, while 3 / 8 is
  // 37.5 and goes up to the even 38. More enemies than bullets may exceed 100, and no bullets at
  // all gives 0 in place of a division by zero.
  for (const Case& c : {Case{4, 6, 67}, Case{5, 8, 62}, Case{3, 8, 38}, Case{3, 3, 100}, Case{4, 3, 133}, Case{0, 5, 0},
                        Case{4, 0, 0}}) {
    SCOPED_TRACE(std::to_string(c.enemies) + " / " + std::to_string(c.bullets));
    Battle().SetInitialNumberEnemies(c.enemies);
    Battle().SetSpentBullets(c.bullets);
    EXPECT_EQ(Battle().CalculateShootingAccuracy(), c.percent);
  }
}

// The first window starts in the first frame; with frames of 0.2 s after it the windows end in frames 4, 7
// and 10.
class MultiKillTest : public BattleSettingsTest {
 protected:
  static constexpr float kWindowFrame = 0.2f;
  void Frames(int count) { Step(count, kWindowFrame); }
};

TEST_F(MultiKillTest, TwoOrMoreKillsInOneWindowAreOneMultiKill) {
  Build(6);
  Battle().SetEnemies(5);
  // Build has run frame 1 and this is frame 2, so the kills before and after it all fall into the
  // window that ends in frame 4. Three kills still raise a single event.
  Frames(1);
  Battle().SetEnemies(4);
  Battle().SetEnemies(3);
  Frames(2);

  EXPECT_EQ(std::count(events.begin(), events.end(), "multi kill"), 1);
  EXPECT_EQ(Label(), "multi kill!");
  EXPECT_TRUE(Gui().AnimationTextObject->ActiveSelf());
}

TEST_F(MultiKillTest, KillsInTwoWindowsOrOffsetByARiseAreNone) {
  Build(6);
  // These steps reach frame 3, so the first kill is counted at the end of frame 4. The second
  // falls into the window ending in frame 7, which leaves one kill in each.
  Frames(2);
  Battle().SetEnemies(5);
  Frames(1);
  Battle().SetEnemies(4);
  Frames(3);
  // Within the last window the count goes from 4 to 3 to 2 and back to 3. The window compares the
  // counts, so the net loss is one and two kills are not enough.
  Battle().SetEnemies(3);
  Battle().SetEnemies(2);
  Battle().SetEnemies(3);
  Frames(3);

  EXPECT_EQ(std::count(events.begin(), events.end(), "multi kill"), 0);
  EXPECT_THAT(Label(), IsEmpty());
}

}  // namespace
}  // namespace game
