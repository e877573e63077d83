#include <gtest/gtest.h>

#include "app/script_player.h"

namespace {

using Outcome = app::ScriptPlayer::Outcome;
using engine::TouchPhase;

app::ScriptPlayer Player(const char* script, engine::Input& input) {
  auto parsed = app::ParseInputScript(script);
  EXPECT_TRUE(parsed.Ok()) << parsed.error;
  return app::ScriptPlayer(std::move(parsed.actions), input, [](const std::string& name) -> std::optional<glm::vec2> {
    if (name == "Play") return glm::vec2(100, 50);
    return std::nullopt;
  });
}

TEST(ScriptPlayerTest, ActionsTakeEffectInTheFrameTheyAreDue) {
  engine::Input input;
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

}  // namespace
