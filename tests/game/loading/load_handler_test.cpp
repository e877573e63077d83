/*
 * Checks the order in which the load handler covers the screen, unloads the old scene, loads and
 * activates the new one, announces it and uncovers. A fake scene loading stands in for the real
 * one and writes its requests into a journal, and the fixture adds the handler's and the fade's
 * events to the same list, so one comparison shows the whole sequence. Tests request a load, step
 * the clock past the fades and compare the journal, the returned task and the handler's state. The
 * failure cases cover a dropped request, a scene outside the build, a failed load and a missing
 * fade.
 */
#include "game/loading/load_handler.h"

#include <stdexcept>
#include <string>
#include <vector>

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include "support/fake_scene_loading.h"
#include "support/game_scenes.h"
#include "support/quiet_engine_test.h"

namespace game {
namespace {

using ::testing::ElementsAre;
using ::testing::FloatEq;
using ::testing::IsEmpty;
using ScenesInBuild = LoadHandlerBehaviour::ScenesInBuild;

class LoadHandlerTest : public testing_support::QuietEngineTest {
 protected:
  LoadHandlerTest() : scenes(Engine()) {}

  // Loader events and scene requests, in one journal with the fake loading's entries.
  void Build(bool loaderStarts) {
    // With true the loader brings up the start screen by itself once frames run. With false it
    // stays idle until a test requests a scene. Either way the subscriptions below are in place
    // before the first step.
    loaderScene = testing_support::BuildLoaderScene(Engine(), Engine().ActiveScene(), loaderStarts);
    LoadHandler& loader = *loaderScene.loader;
    loader.SceneLoadingHasStarted.Subscribe(
        [this](ScenesInBuild scene) { scenes.journal.push_back("started " + Index(scene)); });
    loader.LoadProcessComplete.Subscribe(
        [this](ScenesInBuild scene) { scenes.journal.push_back("complete " + Index(scene)); });
    loader.LoadProgressHasChange.Subscribe([this](float value) { progress.push_back(value); });
    loaderScene.fade->SceneIsFadeInEvent.Subscribe([this] { scenes.journal.push_back("cover"); });
    loaderScene.fade->SceneIsFadeOutEvent.Subscribe([this] { scenes.journal.push_back("uncover"); });
  }

  // The journal uses build indices, which are one above the level's number: Level1 is "2" and
  // Level3 is "4".
  static std::string Index(ScenesInBuild scene) { return std::to_string(static_cast<int>(scene)); }

  LoadHandler& Loader() { return *loaderScene.loader; }

  testing_support::FakeSceneLoading scenes;
  testing_support::LoaderScene loaderScene;
  std::vector<float> progress;
};

TEST_F(LoadHandlerTest, AtStartUpTheDefaultSceneIsLoadedWithoutUnloadingAnything) {
  Build(true);
  Step();
  EXPECT_TRUE(Loader().LoadingInProgress);
  EXPECT_TRUE(loaderScene.camera->Enabled()) << "the loader's camera shows while the screen is covered";

  StepSeconds(3.0);

  // No "unload" appears because the active scene was still the loader's own, which stays.
  EXPECT_THAT(scenes.journal, ElementsAre("started 1", "cover", "load 1", "active 1", "complete 1", "uncover"));
  EXPECT_EQ(Loader().ActiveScene, ScenesInBuild::StartScreen);
  EXPECT_FALSE(Loader().LoadingInProgress);
  EXPECT_FALSE(loaderScene.camera->Enabled());
  ASSERT_NE(Engine().FindScene(1), nullptr);
  EXPECT_EQ(&Engine().ActiveScene(), Engine().FindScene(1));
}

TEST_F(LoadHandlerTest, ALevelReplacesTheStartScreenInOrderAndTheTaskEndsAfterTheUncovering) {
  Build(true);
  StepSeconds(3.0);
  // The start-up load has filled both lists, so they are emptied to hold only the entries of the
  // load under test.
  scenes.journal.clear();
  progress.clear();
  scenes.loadProgress = {0.3f, 0.6f};

  engine::Task<> load = Loader().LoadSceneAsyncNow(ScenesInBuild::Level3);
  // Covering takes one second of real time; nothing is unloaded before.
  StepSeconds(0.9);
  // "cover" is already in the journal at 0.9 seconds of a one-second fade, so it marks the fade's
  // beginning and not its end.
  EXPECT_THAT(scenes.journal, ElementsAre("started 4", "cover"));
  EXPECT_TRUE(loaderScene.camera->Enabled());

  // Until the uncovering ends a second later.
  bool completeSeen = false;
  Loader().LoadProcessComplete.Subscribe([&](ScenesInBuild) {
    completeSeen = true;
    // These checks run inside the event. The running mark is cleared and the active scene switched
    // before the announcement, which is what lets a handler request another load right here.
    EXPECT_FALSE(Loader().LoadingInProgress);
    EXPECT_EQ(Loader().ActiveScene, ScenesInBuild::Level3);
    EXPECT_NE(Engine().FindScene(4), nullptr) << "the scene's objects exist before it is announced";
  });
  while (!completeSeen) Step();
  EXPECT_FALSE(load.IsDone()) << "the screen is still covered";
  EXPECT_TRUE(loaderScene.camera->Enabled());
  // The two steps bracket the uncovering: the task is still open after 0.95 seconds and done by
  // 1.05.
  StepSeconds(0.95);
  EXPECT_FALSE(load.IsDone());
  StepSeconds(0.1);

  EXPECT_TRUE(load.IsDone());
  EXPECT_FALSE(load.IsFaulted());
  EXPECT_FALSE(loaderScene.camera->Enabled());
  EXPECT_THAT(scenes.journal,
              ElementsAre("started 4", "cover", "unload 1", "load 4", "active 4", "complete 4", "uncover"));
  // The fake's values are divided by 0.9, so 0.3 is reported as about 0.33 and 0.6 as about 0.67,
  // after an initial 0.
  EXPECT_THAT(progress, ElementsAre(0.0f, FloatEq(0.3f / 0.9f), FloatEq(0.6f / 0.9f)));
  EXPECT_EQ(Engine().FindScene(1), nullptr);
}

TEST_F(LoadHandlerTest, ASecondRequestDuringALoadIsDroppedAndCompletesAtOnce) {
  Build(false);
  engine::Task<> first = Loader().LoadSceneAsyncNow(ScenesInBuild::Level1);
  // A copy is needed, since the journal itself goes on growing. The first request has already
  // written its entries within the call.
  const std::vector<std::string> before = scenes.journal;

  // No frame passes between the two requests, so the first must mark the load as running before it
  // returns.
  engine::Task<> second = Loader().LoadSceneAsyncNow(ScenesInBuild::Level5);

  EXPECT_TRUE(second.IsDone());
  EXPECT_EQ(scenes.journal, before) << "the dropped request raises nothing";
  StepSeconds(3.0);
  EXPECT_TRUE(first.IsDone());
  EXPECT_EQ(Loader().ActiveScene, ScenesInBuild::Level1);
  // Index 6 is Level5, the scene of the dropped request: it is not queued for later either.
  EXPECT_EQ(Engine().FindScene(6), nullptr);
}

TEST_F(LoadHandlerTest, ARequestMadeWhenTheLoadIsAnnouncedStartsANewLoadDuringTheUncovering) {
  Build(false);
  // The task lives outside the handler so that it can still be checked after the handler has
  // returned.
  engine::Task<> next;
  Loader().LoadProcessComplete.Subscribe([&](ScenesInBuild scene) {
    // The event is raised for Level2 as well, and without this condition the handler would request
    // a load then too.
    if (scene == ScenesInBuild::Level1) next = Loader().LoadSceneAsyncNow(ScenesInBuild::Level2);
  });
  engine::Task<> first = Loader().LoadSceneAsyncNow(ScenesInBuild::Level1);

  StepSeconds(6.0);

  EXPECT_TRUE(first.IsDone());
  EXPECT_TRUE(next.IsDone());
  // The second load's "started 3" and "cover" are written while the first is still announcing.
  // Only after the handler returns does the first go on to its "uncover", and "unload 2" waits for
  // the second covering to finish.
  EXPECT_THAT(scenes.journal,
              ElementsAre("started 2", "cover", "load 2", "active 2", "complete 2", "started 3", "cover", "uncover",
                          "unload 2", "load 3", "active 3", "complete 3", "uncover"));
  EXPECT_EQ(Loader().ActiveScene, ScenesInBuild::Level2);
}

TEST_F(LoadHandlerTest, ProgressIsStretchedFromTheLoadingPhaseAndALoadDoneAtOnceReportsNone) {
  Build(false);
  // Divided by 0.9, these become 0.5 and 1.1.
  scenes.loadProgress = {0.45f, 0.99f};
  engine::Task<> load = Loader().LoadSceneAsyncNow(ScenesInBuild::Level1);
  StepSeconds(3.0);
  ASSERT_TRUE(load.IsDone());
  EXPECT_THAT(progress, ElementsAre(0.0f, FloatEq(0.5f), FloatEq(1.1f)))
      << "no final 1 is reported, and nothing caps a value above 1";

  progress.clear();
  // A load that is finished when first looked at skips the progress reports entirely, even the
  // initial 0.
  scenes.loadsDoneAtOnce = true;
  load = Loader().LoadSceneAsyncNow(ScenesInBuild::Level2);
  StepSeconds(3.0);
  ASSERT_TRUE(load.IsDone());
  EXPECT_THAT(progress, IsEmpty());
}

TEST_F(LoadHandlerTest, AMissingFadeFaultsTheTaskAndLeavesTheLoadMarkedAsRunning) {
  Build(false);
  // The fade is removed after the scene is built, so the load gets as far as marking itself as
  // running and then has nothing to cover the screen with.
  loaderScene.loader->CameraFadeOut = nullptr;

  engine::Task<> load = Loader().LoadSceneAsyncNow(ScenesInBuild::Level1);

  EXPECT_TRUE(load.IsFaulted());
  // The fault is stored in the task and comes out as an exception only when the result is asked
  // for.
  EXPECT_THROW(load.Result(), std::logic_error);
  EXPECT_TRUE(Loader().LoadingInProgress);
}

TEST_F(LoadHandlerTest, ASceneOutsideTheBuildIsRefusedBeforeAnythingChanges) {
  // Three scenes mean indices 0 to 2: the start screen at 1 is inside, while Level3 at 4 is not.
  scenes.scenesInBuild = 3;
  Build(true);
  StepSeconds(3.0);
  scenes.journal.clear();

  engine::Task<> load = Loader().LoadSceneAsyncNow(ScenesInBuild::Level3);
  StepSeconds(3.0);

  EXPECT_TRUE(load.IsDone());
  // A refusal is a normal end of the task. The caller learns of it from the error line, not from a
  // fault.
  EXPECT_FALSE(load.IsFaulted());
  EXPECT_THAT(scenes.journal, IsEmpty()) << "no announcement, no cover, nothing unloaded";
  EXPECT_THAT(TakeErrors(), ElementsAre("Scene 4 is not in the build; it is not loaded"));
  EXPECT_EQ(Loader().ActiveScene, ScenesInBuild::StartScreen);
  EXPECT_NE(Engine().FindScene(1), nullptr);
  EXPECT_FALSE(Loader().LoadingInProgress);
  EXPECT_FALSE(loaderScene.camera->Enabled());
}

TEST_F(LoadHandlerTest, AFailedLoadIsNotAnnouncedUncoversTheScreenAndTheNextLoadWorks) {
  Build(true);
  StepSeconds(3.0);
  scenes.journal.clear();
  scenes.failingLoads = {4};

  engine::Task<> failed = Loader().LoadSceneAsyncNow(ScenesInBuild::Level3);
  StepSeconds(3.0);

  EXPECT_TRUE(failed.IsDone());
  EXPECT_FALSE(failed.IsFaulted());
  // The old scene is unloaded before the new one is requested, so a failure cannot fall back to
  // it. "active 4" and "complete 4" are missing, yet the screen is still uncovered.
  EXPECT_THAT(scenes.journal, ElementsAre("started 4", "cover", "unload 1", "load 4", "uncover"));
  EXPECT_EQ(Loader().ActiveScene, ScenesInBuild::Loader) << "the start screen is gone and nothing replaced it";
  EXPECT_FALSE(Loader().LoadingInProgress);
  EXPECT_FALSE(loaderScene.camera->Enabled());
  EXPECT_FLOAT_EQ(loaderScene.fade->Background->color.a, 0.0f);

  scenes.journal.clear();
  engine::Task<> next = Loader().LoadSceneAsyncNow(ScenesInBuild::Level1);
  StepSeconds(3.0);
  EXPECT_TRUE(next.IsDone());
  // There is no "unload" this time, because the failed load left the loader scene as the active
  // one.
  EXPECT_THAT(scenes.journal, ElementsAre("started 2", "cover", "load 2", "active 2", "complete 2", "uncover"));
}

TEST_F(LoadHandlerTest, TheActivatedFadeCoversAtOnceAndUncoversOverOneSecond) {
  Build(false);
  engine::Image& background = *loaderScene.fade->Background;
  // Starting from a clear screen shows that the full cover below comes from the call and not from
  // the set-up.
  background.color.a = 0.0f;

  Loader().ActivateFadeOutEffect();
  EXPECT_FLOAT_EQ(background.color.a, 1.0f);
  Step();
  EXPECT_FLOAT_EQ(loaderScene.fade->Duration, 1.0f) << "the uncovering has begun";

  StepSeconds(0.5);
  // Halfway through the second the alpha should be near 0.5, and the wide range leaves room for
  // the exact curve and frame timing.
  EXPECT_GT(background.color.a, 0.3f);
  EXPECT_LT(background.color.a, 0.7f);
  StepSeconds(0.55);
  EXPECT_FLOAT_EQ(background.color.a, 0.0f);
}

TEST_F(LoadHandlerTest, TheLargestLevelIndexIsThatOfTheLastLevel) {
  Build(false);
  // The result is a build index and not a number of levels: with indices one above the level
  // number, 21 is level 20.
  EXPECT_EQ(Loader().GetMaximumCountOfLevels(), 21);
}

}  // namespace
}  // namespace game
