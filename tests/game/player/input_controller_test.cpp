/*
 * Feeds simulated fingers to an input controller and checks which events it raises and in what
 * order. The constructor subscribes a callback to each of five events, and these append words to
 * the shared events list, with the stage number added for a status. Most tests change a finger and
 * then call Step, since the controller picks up the change in a frame, while TouchOccurred and
 * Vibrate are called directly.
 */
#include "game/player/input_controller.h"

#include <optional>
#include <string>
#include <vector>

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include "engine/input/input.h"
#include "engine/services/settings_store.h"
#include "support/engine_fixture.h"

namespace game {
namespace {

using ::testing::ElementsAre;
using ::testing::IsEmpty;

class InputControllerTest : public testing_support::EngineTest {
 protected:
  InputControllerTest() {
    controller = Engine().CreateObject("InputController").AddComponent<InputController>();
    controller->TouchBegan.Subscribe([this] { events.push_back("began"); });
    controller->TouchMoved.Subscribe([this] { events.push_back("moved"); });
    controller->TouchEnded.Subscribe([this] { events.push_back("ended"); });
    controller->TouchingAnEmptySpace.Subscribe([this] { events.push_back("empty"); });
    controller->TouchStatusHasChanged.Subscribe(
        [this](TouchStage stage) { events.push_back("status " + std::to_string(static_cast<int>(stage))); });
    // Gets the controller's first frame over before a test touches the input; without a finger it
    // adds nothing to events.
    Step();
  }

  engine::Input& Input() { return Engine().GetInput(); }

  InputController* controller = nullptr;
  std::vector<std::string> events;
};

// The five frames are press (0), move (1), finger at rest (2), release (3) and one with no finger,
// which must add nothing.
TEST_F(InputControllerTest, EachStageOfTheFirstTouchRaisesItsEventBeforeTheStatus) {
  Input().PressFinger(0, {10, 10});
  Step();
  Input().MoveFinger(0, {20, 10});
  Step();
  Step();
  Input().ReleaseFinger(0);
  Step();
  Step();

  EXPECT_THAT(events, ElementsAre("began", "empty", "status 0", "moved", "status 1", "status 2", "ended", "status 3"));
}

TEST_F(InputControllerTest, ACancelledTouchReportsOnlyItsStatus) {
  Input().PressFinger(0, {10, 10});
  Step();
  events.clear();
  Input().CancelFinger(0);
  Step();

  EXPECT_THAT(events, ElementsAre("status 4"));
}

// Finger 3 went down first and rests, so both later frames report status 2. Neither the press nor
// the release of finger 5 may show up as "began" or "ended".
TEST_F(InputControllerTest, OnlyTheFirstTouchInTheListCounts) {
  Input().PressFinger(3, {10, 10});
  Step();
  Input().PressFinger(5, {50, 50});
  Step();
  Input().ReleaseFinger(5);
  Step();

  EXPECT_THAT(events, ElementsAre("began", "empty", "status 0", "status 2", "status 2"));
}

TEST_F(InputControllerTest, ATouchOverTheInterfaceBeginsButIsNoTapOnEmptySpace) {
  std::vector<std::optional<int>> asked;
  // Answers that the pointer is over the interface and notes which finger was asked about. The
  // expected 7 is the finger's own id, not its place in the touch list, which would be 0.
  Input().SetPointerOverUITest([&](std::optional<int> finger) {
    asked.push_back(finger);
    return true;
  });
  Input().PressFinger(7, {10, 10});
  Step();

  EXPECT_THAT(events, ElementsAre("began", "status 0"));
  EXPECT_THAT(asked, ElementsAre(std::optional<int>(7)));
}

TEST_F(InputControllerTest, WithoutAFingerTouchOccurredAsksAboutTheDefaultPointer) {
  std::vector<std::optional<int>> asked;
  Input().SetPointerOverUITest([&](std::optional<int> finger) {
    asked.push_back(finger);
    return false;
  });

  // Called with no finger down, so the pointer question carries no id and arrives as nullopt.
  controller->TouchOccurred();

  EXPECT_THAT(events, ElementsAre("began", "empty")) << "no status without a touch";
  EXPECT_THAT(asked, ElementsAre(std::nullopt));
}

TEST_F(InputControllerTest, NoTouchRaisesNothing) {
  Step(3);
  EXPECT_THAT(events, IsEmpty());
}

TEST_F(InputControllerTest, VibratesOnlyWhileVibrationIsStoredAsOne) {
  struct Case {
    std::optional<int> stored;
    int vibrations;
  };
  // A missing setting, 0 and 2 must all stay still; only an exact 1 vibrates, so a check for "not
  // zero" would fail on the 2.
  for (const Case& c : {Case{std::nullopt, 0}, Case{0, 0}, Case{2, 0}, Case{1, 1}}) {
    SCOPED_TRACE(c.stored.value_or(-1));
    engine::SettingsStore::SetCurrent(nullptr);
    if (c.stored) engine::SettingsStore::Current().SetInt("Vibration", *c.stored);
    // The count keeps growing over the cases, so the difference is compared, not the total.
    const int before = Input().VibrationCount();

    controller->Vibrate();

    EXPECT_EQ(Input().VibrationCount() - before, c.vibrations);
  }
}

}  // namespace
}  // namespace game
