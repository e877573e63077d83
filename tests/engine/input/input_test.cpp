/*
 * Raw finger events go in between frames, and Sample turns them into the touches and axes a game
 * reads during one frame. The tests feed events, call Sample once per frame and check what it
 * shows, including events that arrive too fast for one frame. Interface checks, vibration and the
 * raw event observer work without Sample.
 */
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "engine/input/input.h"

namespace {

using engine::TouchPhase;

TEST(InputTest, AFingerGoesThroughItsStagesOnePerFrame) {
  engine::Input input;
  input.PressFinger(0, {10, 20});
  input.Sample();
  ASSERT_EQ(input.TouchCount(), 1);
  EXPECT_EQ(input.GetTouch(0).phase, TouchPhase::Began);
  input.Sample();
  EXPECT_EQ(input.GetTouch(0).phase, TouchPhase::Stationary);
  input.MoveFinger(0, {15, 18});
  input.Sample();
  EXPECT_EQ(input.GetTouch(0).phase, TouchPhase::Moved);
  // Measured from the position of the previous sample: 15 - 10 and 18 - 20. The mouse axes are the
  // same delta scaled, and fall back to zero in a frame without movement.
  EXPECT_EQ(input.GetTouch(0).deltaPosition, glm::vec2(5, -2));
  EXPECT_FLOAT_EQ(input.GetAxis("Mouse X"), 5 * engine::Input::kAxisPerPixel);
  EXPECT_FLOAT_EQ(input.GetAxis("Mouse Y"), -2 * engine::Input::kAxisPerPixel);
  input.Sample();
  EXPECT_FLOAT_EQ(input.GetAxis("Mouse X"), 0.0f);
  input.ReleaseFinger(0);
  input.Sample();
  EXPECT_EQ(input.GetTouch(0).phase, TouchPhase::Ended);
  input.Sample();
  EXPECT_EQ(input.TouchCount(), 0);
}

// A tap shorter than a frame must not vanish, so the release waits for the Sample after the one
// that shows the press.
TEST(InputTest, APressAndReleaseInOneFrameShowBothStages) {
  engine::Input input;
  input.PressFinger(0, {1, 1});
  input.ReleaseFinger(0);
  input.Sample();
  EXPECT_EQ(input.GetTouch(0).phase, TouchPhase::Began);
  input.Sample();
  EXPECT_EQ(input.GetTouch(0).phase, TouchPhase::Ended);
  input.Sample();
  EXPECT_EQ(input.TouchCount(), 0);
}

TEST(InputTest, PressingAgainBeforeTheLiftWasShownWaitsForIt) {
  engine::Input input;
  input.PressFinger(0, {1, 1});
  input.Sample();
  input.ReleaseFinger(0);
  // The new press is held back a frame, or the lift of the old touch would never be seen.
  input.PressFinger(0, {2, 2});
  input.Sample();
  ASSERT_EQ(input.TouchCount(), 1);
  EXPECT_EQ(input.GetTouch(0).phase, TouchPhase::Ended);
  input.Sample();
  ASSERT_EQ(input.TouchCount(), 1);
  EXPECT_EQ(input.GetTouch(0).phase, TouchPhase::Began);
  EXPECT_EQ(input.GetTouch(0).position, glm::vec2(2, 2));
}

TEST(InputTest, CancelledTouchAndSecondFingerKeepTheirOrder) {
  engine::Input input;
  input.PressFinger(3, {1, 1});
  input.PressFinger(7, {2, 2});
  input.Sample();
  ASSERT_EQ(input.TouchCount(), 2);
  EXPECT_EQ(input.GetTouch(0).fingerId, 3);
  input.CancelFinger(3);
  input.Sample();
  EXPECT_EQ(input.GetTouch(0).phase, TouchPhase::Canceled);
  EXPECT_EQ(input.GetTouch(1).phase, TouchPhase::Stationary);
  input.Sample();
  ASSERT_EQ(input.TouchCount(), 1);
  // The index follows the order of pressing, not the finger id, and closes up once the cancelled
  // touch has been shown for its one frame.
  EXPECT_EQ(input.GetTouch(0).fingerId, 7);
}

TEST(InputTest, PointerOverInterfaceUsesTheInstalledTestUnlessForced) {
  engine::Input input;
  EXPECT_FALSE(input.IsPointerOverUI(0));
  input.SetPointerOverUITest([](std::optional<int> finger) { return finger == 0; });
  EXPECT_TRUE(input.IsPointerOverUI(0));
  // Asked without a finger, the test answers false, as an empty optional never equals 0.
  EXPECT_FALSE(input.IsPointerOverUI());
  input.ForcePointerOverUI(false);
  EXPECT_FALSE(input.IsPointerOverUI(0));
}

TEST(InputTest, VibrationIsCountedAndObservedUntilTheObserverIsRemoved) {
  engine::Input input;
  int observed = 0;
  const auto id = input.AddVibrationObserver([&] { ++observed; });
  input.Vibrate();
  input.Vibrate();
  input.RemoveVibrationObserver(id);
  input.Vibrate();
  EXPECT_EQ(input.VibrationCount(), 3);
  EXPECT_EQ(observed, 2);
}

}  // namespace

namespace {

TEST(FingerEventObserverTest, HearsEveryRawEventAsItArrivesAlsoOnesTheInputIgnores) {
  engine::Input input;
  std::vector<std::string> heard;
  input.SetFingerEventObserver([&](const engine::FingerEvent& event) {
    // Recorded as id, stage number and position, so the expected list also fixes the numeric
    // values of the stages. Release and cancel report position 0,0.
    heard.push_back(std::to_string(event.fingerId) + " " + std::to_string(static_cast<int>(event.stage)) + " " +
                    std::to_string(static_cast<int>(event.position.x)) + "," +
                    std::to_string(static_cast<int>(event.position.y)));
  });
  input.PressFinger(0, {10, 20});
  input.PressFinger(0, {11, 21});  // already down: ignored by the input, heard all the same
  input.MoveFinger(2, {5, 6});     // never pressed
  input.ReleaseFinger(0);
  input.CancelFinger(1);
  EXPECT_EQ(heard, (std::vector<std::string>{"0 0 10,20", "0 0 11,21", "2 1 5,6", "0 3 0,0", "1 4 0,0"}));
  // An empty function removes the observer; the press after it leaves the count at 5.
  input.SetFingerEventObserver({});
  input.PressFinger(3, {1, 1});
  EXPECT_EQ(heard.size(), 5u);
}

}  // namespace
