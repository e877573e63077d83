/*
 * Checks which lines the GameTracer writes while pieces of the real game run. The fixture
 * registers the content types; a test calls StartTracing, builds the loader and level scenes on
 * the quiet engine, and drives them by touches, steps or direct calls. The tracer writes JSON to a
 * string stream, which Lines turns into short texts and LinesAmong narrows to the ones a test is
 * about. Tracing starts before the scenes are built, so that events from their creation are seen
 * too.
 */
#include "app/game_tracer.h"

#include <algorithm>
#include <memory>
#include <sstream>
#include <string>
#include <vector>

#include <gmock/gmock.h>
#include <gtest/gtest.h>
#include <nlohmann/json.hpp>

#include "app/content_setup.h"
#include "app/trace_writer.h"
#include "engine/audio/audio_clip.h"
#include "engine/audio/audio_source.h"
#include "engine/content/registry.h"
#include "engine/services/offline_social_sdk.h"
#include "engine/services/log.h"
#include "support/game_scenes.h"
#include "support/quiet_engine_test.h"

namespace {

using ::testing::Contains;
using ::testing::ElementsAre;

// Writes the enemy count from its creation step, as a level's spawner may before the round.
class EnemyCountAtCreation : public engine::Component {
 protected:
  // Raises the change during creation, before a Step has run, which is the earliest moment the
  // tracer has to catch.
  void Awake() override { game::BattleSettings::Instance()->SetEnemies(3); }
};

class GameTracerTest : public testing_support::QuietEngineTest {
 protected:
  GameTracerTest() { app::RegisterAllContentTypes(registry); }
  void TearDown() override {
    // The tracer goes first, before the base class begins to take down what the tracer was built
    // on.
    tracer.reset();
    QuietEngineTest::TearDown();
  }

  // Not done in the constructor, because a test may have to prepare the engine first, as the one
  // that installs its own social SDK does.
  void StartTracing() { tracer = std::make_unique<app::GameTracer>(writer, Engine(), registry); }

  // Each line as its event name followed by the values of its own fields: "Layer GameplayLayer".
  std::vector<std::string> Lines() const {
    std::vector<std::string> lines;
    std::istringstream in(text.str());
    for (std::string line; std::getline(in, line);) {
      const nlohmann::ordered_json parsed = nlohmann::ordered_json::parse(line);
      std::string shown = parsed["event"];
      for (const auto& [key, value] : parsed.items()) {
        if (key != "t" && key != "frame" && key != "event") {
          // Strings are shown without their quotes and other values as JSON, so a float zero reads
          // 0.0 and a flag reads true.
          shown += " " + (value.is_string() ? value.get<std::string>() : value.dump());
        }
      }
      lines.push_back(shown);
    }
    return lines;
  }

  // Only the lines that are among `wanted`, in trace order.
  std::vector<std::string> LinesAmong(const std::vector<std::string>& wanted) const {
    std::vector<std::string> kept;
    for (const std::string& line : Lines()) {
      // Repeats are kept, so a line written twice makes the ElementsAre checks fail.
      if (std::find(wanted.begin(), wanted.end(), line) != wanted.end()) kept.push_back(line);
    }
    return kept;
  }

  engine::content::Registry registry;
  std::ostringstream text;
  app::TraceWriter writer{text};
  // Declared last, so it is destroyed before the writer, the text and the registry it was given.
  std::unique_ptr<app::GameTracer> tracer;
};

TEST_F(GameTracerTest, WhatAListenerOfATracedEventRaisesComesAfterItInTheTrace) {
  StartTracing();
  const auto loader = testing_support::BuildLoaderScene(Engine(), Engine().ActiveScene(), false);
  const auto level = testing_support::BuildLevelScene(Engine(), Engine().CreateScene("Level", 2));
  // As after the level's load, so that the touch is no tap on the start screen.
  loader.gui->SetCurrentActiveUILayer(game::GuiControllerExtension::UILayers::GameplayLayer);
  // As a level file binds a floating label to the round's start: authored listeners run before any other.
  game::UIAnimationController* animations = loader.animations;
  // The label is set from inside the raise of RoundHasStarted. Its line can come second only if
  // the tracer writes the event before the authored listeners run.
  level.battle->RoundHasStarted.AddAuthoredListener(animations, [animations] { animations->SetAnimateLabel("go!"); });
  Step();

  // The press is queued on the input and takes effect in the Step that follows.
  Engine().GetInput().PressFinger(0, {500, 500});
  Step();

  EXPECT_THAT(LinesAmong({"TouchBegan", "RoundHasStarted", "Label go! true"}),
              ElementsAre("TouchBegan", "RoundHasStarted", "Label go! true"));
}

TEST_F(GameTracerTest, AnEventRaisedInTheFrameItsObjectAppearsIsTraced) {
  StartTracing();
  testing_support::BuildLoaderScene(Engine(), Engine().ActiveScene(), false);
  engine::Scene& levelScene = Engine().CreateScene("Level", 2);
  {
    // As a level file is loaded: the creation steps run once every object of it exists.
    engine::Engine::ConstructionScope construction(Engine());
    testing_support::BuildLevelScene(Engine(), levelScene);
    Engine().CreateObjectIn(levelScene, "Spawner").AddComponent<EnemyCountAtCreation>();
  }
  // Contains, because building the two scenes may write other lines as well.
  EXPECT_THAT(Lines(), Contains("NumberEnemiesHasChanged 3"));
}

TEST_F(GameTracerTest, TheCamerasDetectionIsTracedOnlyWhenItChanges) {
  StartTracing();
  testing_support::BuildLoaderScene(Engine(), Engine().ActiveScene(), false);
  const auto level = testing_support::BuildLevelScene(Engine(), Engine().CreateScene("Level", 2));
  Step();
  // Four calls but two changes: the repeated true and the repeated false must leave no line.
  for (bool value : {true, true, false, false}) level.cameraAnimator->SetDetectApproximate(value);

  EXPECT_THAT(LinesAmong({"DetectApproximateHasChanged true", "DetectApproximateHasChanged false"}),
              ElementsAre("DetectApproximateHasChanged true", "DetectApproximateHasChanged false"));
}

TEST_F(GameTracerTest, TheVolumeTheSoundsThatStartTheTimeScaleAndAppActivationsAreTraced) {
  auto owned = std::make_unique<engine::OfflineSocialSdk>();
  // Taken before the move, since the engine owns the SDK afterwards and the test still has to call
  // it.
  engine::OfflineSocialSdk& sdk = *owned;
  Engine().SetSocialSdk(std::move(owned));
  StartTracing();
  engine::SceneObject& player = Engine().CreateObject("Player");
  // A child of Player, so that the trace shows the whole path Player/Gun and not the bare name.
  engine::SceneObject& gun = Engine().CreateObject("Gun", &player.GetTransform());
  engine::AudioSource& shot = *gun.AddComponent<engine::AudioSource>();
  shot.clip = std::make_shared<const engine::AudioClip>(engine::AudioClip{"sounds/shot.wav", 0.5f});

  // The sound below is traced although the volume is zero: the line tells that it was started, not
  // that it was heard.
  Engine().GetAudio().SetVolume(0.0f);
  shot.Play();
  Engine().SetTimeScale(0.25f);
  sdk.Init({}, {});
  // Init finishes only after this delay, so the activation is reported once the SDK is ready.
  StepSeconds(engine::OfflineSocialSdk::kInitDelay);
  sdk.ActivateApp();

  EXPECT_THAT(LinesAmong({"Volume 0.0", "Sound Player/Gun sounds/shot.wav", "TimeScale 0.25", "AppActivation"}),
              ElementsAre("Volume 0.0", "Sound Player/Gun sounds/shot.wav", "TimeScale 0.25", "AppActivation"));
}

TEST_F(GameTracerTest, TextThatIsNotUtf8IsWrittenWithReplacementCharacters) {
  StartTracing();
  // The byte FF never occurs in UTF-8, and JSON text has to be UTF-8, so the writer must replace
  // it with U+FFFD instead of failing on the log line.
  engine::Log::Info("cannot read 'level\xff.json'");
  EXPECT_THAT(Lines(), ElementsAre("Log info cannot read 'level\uFFFD.json'"));
}

}  // namespace
