/*
 * Feeds hand-built SDL mouse and finger events to PointerEvents and checks the touches that Input
 * then reports. Events go through Apply into an Input, and nothing shows in the touch list until
 * Sample turns what came since the last sampling into one frame's touches. The tests therefore
 * alternate between batches of events and a Sample. Sizes are set before the first event, because
 * positions are converted from window points or normalised finger coordinates to drawable pixels
 * counted from the bottom left.
 */
#include "engine/backends/desktop/pointer_events.h"

#include <string>
#include <vector>

#include <SDL2/SDL_events.h>
#include <SDL2/SDL_touch.h>
#include <gtest/gtest.h>

#include "engine/input/input.h"
#include "support/sdl_pointer_events.h"

namespace {

using engine::TouchPhase;

using platform_testing::Finger;
using platform_testing::MouseButton;
using platform_testing::MouseMotion;

// The fields of a touch that a case compares; the movement since the last sampling is left to the
// drag test.
struct Seen {
  int fingerId;
  TouchPhase phase;
  glm::vec2 position;
};

struct Case {
  std::string name;
  glm::ivec2 windowSize;
  glm::ivec2 drawableSize;
  std::vector<SDL_Event> events;
  std::vector<Seen> expected;  // the touch list after one sampling
};

// A mouse position names a pixel, so the flip takes one off: y 20 in a window 100 high becomes 100
// - 1 - 20 = 79. On the high-density screen the flip comes before the scaling: (50 - 1 - 20) * 2 =
// 58, where scaling first would give 59. Finger coordinates run from 0 to 1 and take nothing off,
// so (1, 0) lands on (200, 100), the very corner.
TEST(PointerEventsTest, EventsBecomeFingersWithTheOriginAtTheBottomLeft) {
  const glm::ivec2 window{200, 100};
  const std::vector<Case> cases{
      {"left button is finger 0, y flipped", window, window,
       {MouseButton(SDL_MOUSEBUTTONDOWN, 10, 20)},
       {{0, TouchPhase::Began, {10, 79}}}},
      {"high-density screen scales to drawable pixels", {100, 50}, {200, 100},
       {MouseButton(SDL_MOUSEBUTTONDOWN, 10, 20)},
       {{0, TouchPhase::Began, {20, 58}}}},
      {"other buttons, moves without a press and lifts without a press do nothing", window, window,
       {MouseButton(SDL_MOUSEBUTTONDOWN, 5, 5, SDL_BUTTON_RIGHT), MouseMotion(30, 30),
        MouseButton(SDL_MOUSEBUTTONUP, 30, 30)},
       {}},
      {"mouse events made up from touches are not a second finger", window, window,
       {MouseButton(SDL_MOUSEBUTTONDOWN, 10, 20, SDL_BUTTON_LEFT, SDL_TOUCH_MOUSEID)},
       {}},
      {"the first touch finger is finger 0 as the mouse is, the mouse waits while it is down", window, window,
       {Finger(SDL_FINGERDOWN, 501, 0.25f, 0.5f), Finger(SDL_FINGERDOWN, 502, 1.0f, 0.0f),
        MouseButton(SDL_MOUSEBUTTONDOWN, 0, 99)},
       {{0, TouchPhase::Began, {50, 50}}, {1, TouchPhase::Began, {200, 100}}}},
      {"a touch while the mouse is down takes the next id", window, window,
       {MouseButton(SDL_MOUSEBUTTONDOWN, 0, 99), Finger(SDL_FINGERDOWN, 501, 0.25f, 0.5f)},
       {{0, TouchPhase::Began, {0, 0}}, {1, TouchPhase::Began, {50, 50}}}},
      {"the same finger id on another device is another finger", window, window,
       {Finger(SDL_FINGERDOWN, 501, 0.5f, 0.5f, 1), Finger(SDL_FINGERDOWN, 501, 0.5f, 0.5f, 2)},
       {{0, TouchPhase::Began, {100, 50}}, {1, TouchPhase::Began, {100, 50}}}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    // Fresh for each case, since a finger still down from the case before would shift the ids
    // handed out here.
    engine::PointerEvents pointers;
    pointers.SetSizes(c.windowSize, c.drawableSize);
    engine::Input input;
    for (const SDL_Event& event : c.events) pointers.Apply(event, input);
    input.Sample();
    // Fatal on a mismatch, as the loop below indexes the touch list by the expected count.
    ASSERT_EQ(input.TouchCount(), static_cast<int>(c.expected.size()));
    for (std::size_t i = 0; i < c.expected.size(); ++i) {
      const engine::Touch& touch = input.Touches()[i];
      EXPECT_EQ(touch.fingerId, c.expected[i].fingerId) << i;
      EXPECT_EQ(touch.phase, c.expected[i].phase) << i;
      EXPECT_EQ(touch.position, c.expected[i].position) << i;
    }
  }
}

// The mouse goes from (10, 10) to (30, 20) once flipped, a delta of (20, 10). The finger goes from
// x 0.5 to 0.625 of 200 pixels, a delta of 25.
TEST(PointerEventsTest, ADragMovesAndLiftsTheSameFinger) {
  engine::PointerEvents pointers;
  pointers.SetSizes({200, 100}, {200, 100});
  engine::Input input;
  pointers.Apply(MouseButton(SDL_MOUSEBUTTONDOWN, 10, 89), input);
  pointers.Apply(Finger(SDL_FINGERDOWN, 9, 0.5f, 0.5f), input);
  input.Sample();

  pointers.Apply(MouseMotion(30, 79), input);
  pointers.Apply(Finger(SDL_FINGERMOTION, 9, 0.625f, 0.5f), input);
  input.Sample();
  ASSERT_EQ(input.TouchCount(), 2);
  EXPECT_EQ(input.GetTouch(0).phase, TouchPhase::Moved);
  EXPECT_EQ(input.GetTouch(0).deltaPosition, glm::vec2(20, 10));
  EXPECT_EQ(input.GetTouch(1).phase, TouchPhase::Moved);
  EXPECT_EQ(input.GetTouch(1).deltaPosition, glm::vec2(25, 0));

  // Lifted where the last move left it, or further on: the lift's own position counts.
  pointers.Apply(MouseButton(SDL_MOUSEBUTTONUP, 40, 79), input);
  // Lifted at its last position, the finger must still report Ended, not a touch that rests.
  pointers.Apply(Finger(SDL_FINGERUP, 9, 0.625f, 0.5f), input);
  input.Sample();
  ASSERT_EQ(input.TouchCount(), 2);
  EXPECT_EQ(input.GetTouch(0).phase, TouchPhase::Ended);
  EXPECT_EQ(input.GetTouch(0).position, glm::vec2(40, 20));
  EXPECT_EQ(input.GetTouch(1).phase, TouchPhase::Ended);

  // With the mouse lifted too, the next touch is finger 0.
  pointers.Apply(Finger(SDL_FINGERDOWN, 10, 0.1f, 0.1f), input);
  input.Sample();
  ASSERT_EQ(input.TouchCount(), 1);
  EXPECT_EQ(input.GetTouch(0).fingerId, 0);
  EXPECT_EQ(input.GetTouch(0).phase, TouchPhase::Began);
}

// Both kinds of pointer are down and already sampled, so the cancel has to reach fingers the game
// has seen begin.
TEST(PointerEventsTest, CancellingEndsEveryFingerWithoutALift) {
  engine::PointerEvents pointers;
  pointers.SetSizes({200, 100}, {200, 100});
  engine::Input input;
  pointers.Apply(MouseButton(SDL_MOUSEBUTTONDOWN, 10, 10), input);
  pointers.Apply(Finger(SDL_FINGERDOWN, 9, 0.5f, 0.5f), input);
  input.Sample();
  pointers.CancelAll(input);
  input.Sample();
  ASSERT_EQ(input.TouchCount(), 2);
  EXPECT_EQ(input.GetTouch(0).phase, TouchPhase::Canceled);
  EXPECT_EQ(input.GetTouch(1).phase, TouchPhase::Canceled);

  // The lifts that follow belong to no finger any more.
  pointers.Apply(MouseButton(SDL_MOUSEBUTTONUP, 10, 10), input);
  pointers.Apply(Finger(SDL_FINGERUP, 9, 0.5f, 0.5f), input);
  input.Sample();
  EXPECT_EQ(input.TouchCount(), 0);
}

}  // namespace
