/*
 * Drives the script player frame by frame on a bare input and checks which touches come out. A
 * frame is one Apply with the current time, which carries out the lines that are due, followed by
 * one Sample, which turns them into a touch with a phase; the order matters, as a press is visible
 * only after sampling. What the player needs from the game (finding buttons, aim targets and
 * sliders, hiding the game) is passed in as functions, which the tests replace with fakes.
 */
#include <vector>

#include <gtest/gtest.h>

#include "app/script_player.h"
#include "support/engine_fixture.h"

namespace {

using Outcome = app::ScriptPlayer::Outcome;
using engine::TouchPhase;

// Builds a player that knows one button, Play, with its centre at (100, 50), and finds no aim
// target. Without `showGame` the player has nothing to hide the game with, which one test relies
// on.
app::ScriptPlayer Player(const char* script, engine::Input& input, app::ScriptPlayer::ShowGame showGame = {}) {
  auto parsed = app::ParseInputScript(script);
  EXPECT_TRUE(parsed.Ok()) << parsed.error;
  return app::ScriptPlayer(
      std::move(parsed.actions), input,
      [](const std::string& name) -> std::optional<glm::vec2> {
        if (name == "Play") return glm::vec2(100, 50);
        return std::nullopt;
      },
      [](const app::AimTargetName& target) { return app::ScriptPlayer::AimTarget{{}, "no object " + target.text}; },
      [](const engine::SceneObject&) { return glm::vec2(0.0f); }, std::move(showGame));
}

TEST(ScriptPlayerTest, ActionsTakeEffectInTheFrameTheyAreDue) {
  engine::Input input;
  // The press and the move are both due at 0.5 and run in the same Apply, so a single sample shows
  // a touch that has just begun but already sits at the move's point (30, 20).
  auto player = Player("0.5 down 10 20\n0.5 move 30 20\n1 up\n2 quit\n", input);
  EXPECT_EQ(player.Apply(0.25), Outcome::Continue);
  input.Sample();
  EXPECT_EQ(input.TouchCount(), 0);
  EXPECT_EQ(player.Apply(0.5), Outcome::Continue);
  input.Sample();
  ASSERT_EQ(input.TouchCount(), 1);
  EXPECT_EQ(input.GetTouch(0).phase, TouchPhase::Began);
  EXPECT_EQ(input.GetTouch(0).position, glm::vec2(30, 20));
  EXPECT_EQ(player.Apply(1.0), Outcome::Continue);
  input.Sample();
  EXPECT_EQ(input.GetTouch(0).phase, TouchPhase::Ended);
  // Nothing is due at 1.5; the run goes on until the quit line's time is reached.
  EXPECT_EQ(player.Apply(1.5), Outcome::Continue);
  EXPECT_EQ(player.Apply(2.0), Outcome::Quit);
}

TEST(ScriptPlayerTest, TapPressesAtTheCentreAndReleasesOnTheNextFrame) {
  engine::Input input;
  auto player = Player("0 tap Play\n", input);
  player.Apply(0.0);
  input.Sample();
  ASSERT_EQ(input.TouchCount(), 1);
  EXPECT_EQ(input.GetTouch(0).position, glm::vec2(100, 50));
  // The tap's line has been carried out, but the player is not finished while its finger is still
  // down.
  EXPECT_FALSE(player.Finished());
  player.Apply(1.0 / 60);
  input.Sample();
  EXPECT_EQ(input.GetTouch(0).phase, TouchPhase::Ended);
  EXPECT_TRUE(player.Finished());
}

TEST(ScriptPlayerTest, TapOnAMissingObjectIsAnErrorNamingTheLine) {
  engine::Input input;
  auto player = Player("# nothing\n1 tap No\x01where\n", input);
  EXPECT_EQ(player.Apply(1.0), Outcome::Error);
  EXPECT_EQ(player.Error(), R"(script line 2: no active interface object named 'No\x01where')");
}

TEST(ScriptPlayerTest, TheSocialSdkHidesAndShowsTheGameInTheFrameItIsDueWithoutTouching) {
  engine::Input input;
  std::vector<bool> shown;
  auto player = Player("1 sdk-hide\n1 down 5 5\n2 sdk-show\n", input, [&shown](bool value) { shown.push_back(value); });
  player.Apply(0.5);
  EXPECT_TRUE(shown.empty());
  player.Apply(1.0);
  input.Sample();
  // The function gets false for hiding and true for showing, and is called once for each line.
  EXPECT_EQ(shown, std::vector<bool>{false});
  EXPECT_EQ(input.TouchCount(), 1) << "the line after it runs in the same frame";
  player.Apply(2.0);
  EXPECT_EQ(shown, (std::vector<bool>{false, true}));
  EXPECT_TRUE(player.Finished());
}

TEST(ScriptPlayerTest, HidingTheGameWithoutASocialSdkIsAnErrorNamingTheLine) {
  engine::Input input;
  auto player = Player("0 up\n1 sdk-show\n", input);
  EXPECT_EQ(player.Apply(1.0), Outcome::Error);
  EXPECT_EQ(player.Error(), "script line 2: this run has no social SDK to hide the game");
}

// An aim and a slide with fakes: their target is one object of the engine; an aim's every frame's step is what
// the test says, and a slide's handle sits at (100, 50) with its track from x 200 to 600 at the height of
// `trackY_`, which a test may change to move the slider.
class ScriptHeldFingerTest : public testing_support::EngineTest {
 protected:
  // The engine owns the target; the fixture keeps a plain pointer to it.
  ScriptHeldFingerTest() : target_(&Engine().CreateObject("Target")) {}

  // The fakes capture the fixture and read its fields when they are called, so a test can change
  // `step_`, `trackY_` or `target_` after the player is made. The player refers to `input_` and
  // must not outlive the fixture.
  app::ScriptPlayer Player(const char* script) {
    auto parsed = app::ParseInputScript(script);
    EXPECT_TRUE(parsed.Ok()) << parsed.error;
    return app::ScriptPlayer(
        std::move(parsed.actions), input_, [](const std::string&) { return std::nullopt; },
        [this](const app::AimTargetName& target) {
          if (target.text == "Target") return app::ScriptPlayer::AimTarget{engine::Ref(target_), {}};
          return app::ScriptPlayer::AimTarget{{}, "no object " + target.text};
        },
        [this](const engine::SceneObject& target) {
          EXPECT_EQ(&target, target_);
          return step_;
        },
        {},
        [this](const std::string& name) {
          if (name == "Target") return app::ScriptPlayer::SlideTarget{engine::Ref(target_), {100, 50}, {}};
          return app::ScriptPlayer::SlideTarget{{}, {}, "no slider " + name};
        },
        [this](const engine::SceneObject& slider, double value) -> std::optional<glm::vec2> {
          EXPECT_EQ(&slider, target_);
          // The value is laid along the track: 0 gives x 200, 0.75 gives 500 and 1 gives 600.
          return glm::vec2(200.0f + static_cast<float>(value) * 400.0f, trackY_);
        });
  }

  // One frame: the script, then the sampling.
  engine::Touch Frame(app::ScriptPlayer& player, double realTime) {
    EXPECT_EQ(player.Apply(realTime), Outcome::Continue);
    input_.Sample();
    EXPECT_EQ(input_.TouchCount(), 1);
    // Returned by value, so a touch kept by a test does not change with later frames. An empty
    // touch stands in when the count is wrong, and the test goes on to report its own checks.
    return input_.TouchCount() == 1 ? input_.GetTouch(0) : engine::Touch{};
  }

  engine::Input input_;
  engine::SceneObject* target_;
  glm::vec2 step_{0.0f};
  float trackY_ = 50.0f;
};

TEST_F(ScriptHeldFingerTest, AnAimsFingerGoesDownAtTheCentreMovesByEachFramesStepAndLiftsAtTheEnd) {
  auto player = Player("1 aim 0.05 Target\n1.05 down 10 10\n");
  // The aim of 0.05 s is three such frames long: the press, two moves and then the lift in the
  // frame that reaches its end.
  constexpr double kFrame = 1.0 / 60;
  const engine::Touch& began = Frame(player, 1.0);
  EXPECT_EQ(began.phase, TouchPhase::Began);
  EXPECT_EQ(began.position, glm::vec2(960, 540)) << "the centre of the default 1920x1080 screen";
  // Set before the frame that is to use it: 960 + 30 and 540 - 4 give (990, 536), and the next
  // step of -10 is added to that.
  step_ = {30, -4};
  const engine::Touch& first = Frame(player, 1.0 + kFrame);
  EXPECT_EQ(first.phase, TouchPhase::Moved);
  EXPECT_EQ(first.position, glm::vec2(990, 536));
  step_ = {-10, 0};
  EXPECT_EQ(Frame(player, 1.0 + 2 * kFrame).position, glm::vec2(980, 536)) << "steps add up";
  EXPECT_FALSE(player.Finished());
  const engine::Touch& lifted = Frame(player, 1.0 + 3 * kFrame);
  EXPECT_EQ(lifted.phase, TouchPhase::Ended) << "lifted in the frame at its end, without a last step";
  EXPECT_EQ(lifted.position, glm::vec2(980, 536));
  EXPECT_FALSE(player.Finished()) << "the line due at the aim's end waits for the frame after the lift";
  EXPECT_EQ(Frame(player, 1.0 + 4 * kFrame).phase, TouchPhase::Began);
  EXPECT_TRUE(player.Finished());
}

TEST_F(ScriptHeldFingerTest, ASlidesFingerGoesDownOnTheHandleMovesStraightToTheValuesPointAndLiftsAfterwards) {
  // The slide takes 0.25 s, so the line at 2.25 is due just as the finger arrives. It has to wait,
  // because the finger is still down until the frame after.
  auto player = Player("2 slide Target 0.75\n2.25 down 1 1\n");
  const engine::Touch began = Frame(player, 2.0);
  EXPECT_EQ(began.phase, TouchPhase::Began);
  EXPECT_EQ(began.position, glm::vec2(100, 50));
  // The value's point is (500, 50): a fifth of the way each 0.05 s.
  for (int step = 1; step < 5; ++step) {
    SCOPED_TRACE(step);
    const engine::Touch moved = Frame(player, 2.0 + 0.05 * step);
    EXPECT_EQ(moved.phase, TouchPhase::Moved);
    EXPECT_NEAR(moved.position.x, 100.0f + 80.0f * static_cast<float>(step), 1e-3f);
    EXPECT_EQ(moved.position.y, 50.0f);
  }
  // Unlike an aim, which lifts in the frame at its end, a slide uses that frame for its last move
  // and lifts in the next one.
  const engine::Touch arrived = Frame(player, 2.25);
  EXPECT_EQ(arrived.phase, TouchPhase::Moved) << "the last move is a drag of its own";
  EXPECT_EQ(arrived.position, glm::vec2(500, 50)) << "exactly on the value's point";
  EXPECT_FALSE(player.Finished());
  const engine::Touch lifted = Frame(player, 2.3);
  EXPECT_EQ(lifted.phase, TouchPhase::Ended);
  EXPECT_EQ(lifted.position, glm::vec2(500, 50));
  EXPECT_FALSE(player.Finished()) << "the line due at the slide's end waits for the frame after the lift";
  EXPECT_EQ(Frame(player, 2.35).phase, TouchPhase::Began);
  EXPECT_TRUE(player.Finished());
}

TEST_F(ScriptHeldFingerTest, ASlidesFingerFollowsTheTrackWhenTheSliderMoves) {
  auto player = Player("0 slide Target 1\n");
  Frame(player, 0.0);
  // Half of the 0.25 s has passed: 100 + (600 - 100) / 2 = 350.
  EXPECT_EQ(Frame(player, 0.125).position, glm::vec2(350, 50)) << "half way to (600, 50)";
  trackY_ = 250.0f;  // the layer slides up while the finger is down
  // The value's point is asked for again in each frame, so the finger ends on the track's new
  // height and not where the track was at the press.
  EXPECT_EQ(Frame(player, 0.25).position, glm::vec2(600, 250));
  EXPECT_EQ(Frame(player, 0.3).phase, TouchPhase::Ended);
}

TEST_F(ScriptHeldFingerTest, TheFingerLiftsAtOnceWhenTheTargetGoesInactiveOrIsDestroyed) {
  step_ = {100, 0};
  // At 0.1 s both the aim of 5 s and the slide of 0.25 s would still be running, so a lift can
  // come only from the lost target.
  for (const char* script : {"0 aim 5 Target\n", "0 slide Target 1\n"}) {
    for (const bool destroy : {false, true}) {
      SCOPED_TRACE(std::string(script) + (destroy ? "destroyed" : "inactive"));
      // Each pass needs a new target, as the one before was switched off or destroyed. The fake
      // finds it through the pointer, so older objects of the same name do not matter.
      target_ = &Engine().CreateObject("Target");
      auto player = Player(script);
      EXPECT_EQ(Frame(player, 0.0).phase, TouchPhase::Began);
      EXPECT_EQ(Frame(player, 0.05).phase, TouchPhase::Moved);
      // Copied before the target goes, to show that the lift does not move the finger any further.
      const glm::vec2 moved = input_.GetTouch(0).position;
      if (destroy) {
        Engine().Destroy(*target_);
        Step();  // destruction happens at the end of the frame
      } else {
        // An inactive object still exists, so this case checks that the player looks at the active
        // state and not just at whether the target is alive.
        target_->SetActive(false);
      }
      const engine::Touch lifted = Frame(player, 0.1);
      EXPECT_EQ(lifted.phase, TouchPhase::Ended);
      EXPECT_EQ(lifted.position, moved) << "where the last move left it";
      EXPECT_TRUE(player.Finished());
      input_.Sample();  // the ended finger leaves the list
    }
  }
}

TEST_F(ScriptHeldFingerTest, AnAimOrASlideOfNothingIsAnErrorNamingTheLineAndPressesNothing) {
  struct Case {
    const char* script;
    const char* error;
  };
  const Case cases[] = {
      {"# nothing\n1 aim 1 Nowhere\n", "script line 2: no object Nowhere"},
      {"# nothing\n1 slide Volume 0.5\n", "script line 2: no slider Volume"},
  };
  for (const Case& c : cases) {
    auto player = Player(c.script);
    EXPECT_EQ(player.Apply(1.0), Outcome::Error) << c.script;
    EXPECT_EQ(player.Error(), c.error);
    // Sampled after the error, because a press made before the target was looked up would show up
    // only now.
    input_.Sample();
    EXPECT_EQ(input_.TouchCount(), 0) << c.script;
  }
}

}  // namespace
