/*
 * Checks when a label tells its subscribers about a write, and what text they receive when one of
 * them writes again during the announcement.
 */
#include "engine/ui/text.h"

#include <string>
#include <vector>

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include "support/engine_fixture.h"

namespace {

using ::testing::ElementsAre;

class TextTest : public testing_support::EngineTest {};

TEST_F(TextTest, OnlyAWriteThatChangesTheTextIsAnnounced) {
  engine::Text& label = *Engine().CreateObject("Label").AddComponent<engine::Text>();
  std::vector<std::string> heard;
  label.textChanged.Subscribe([&heard](const std::string& text) { heard.push_back(text); });

  label.SetText("3");
  label.SetText("3");
  label.SetText("");
  label.SetTextWithoutNotify("quiet");
  // The line before already stored this text silently, so this write changes nothing and is not
  // announced.
  label.SetText("quiet");

  EXPECT_THAT(heard, ElementsAre("3", ""));
  EXPECT_EQ(label.GetText(), "quiet");
}

TEST_F(TextTest, AListenerThatWritesAgainDoesNotChangeWhatTheOthersHear) {
  engine::Text& label = *Engine().CreateObject("Label").AddComponent<engine::Text>();
  std::vector<std::string> heard;
  label.textChanged.Subscribe([&label](const std::string& text) {
    // The nested announcement runs in full before the outer one reaches the next listener, which
    // must still get "first" and not the label's current text.
    if (text == "first") label.SetText("second");
  });
  label.textChanged.Subscribe([&heard](const std::string& text) { heard.push_back(text); });

  label.SetText("first");

  EXPECT_EQ(label.GetText(), "second");
  EXPECT_THAT(heard, ElementsAre("second", "first")) << "the nested write is heard first, then the first one, intact";
}

}  // namespace
