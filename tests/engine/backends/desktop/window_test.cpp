/*
 * Drives a real window through SDL's own event queue: each test pushes events, pumps them with
 * PumpEvents and looks at the window, the static Screen size and the Input. PumpEvents returns
 * whether the window is still open. Pointer events show in the Input after its next Sample, while
 * background, fullscreen and close states can be read right after the pump. The builders at the
 * top zero an event and fill in the fields the tests need.
 */
#include "engine/backends/desktop/window.h"

#include <string>
#include <vector>

#include <SDL2/SDL_events.h>
#include <SDL2/SDL_video.h>
#include <gtest/gtest.h>

#include "engine/input/input.h"
#include "engine/render/screen.h"
#include "support/gl_fixture.h"

namespace {

// The window id stays zero, so the tests expect the window to act on events that do not name it.
SDL_Event WindowEvent(SDL_WindowEventID id) {
  SDL_Event event{};
  event.type = SDL_WINDOWEVENT;
  event.window.event = static_cast<Uint8>(id);
  return event;
}

// Only the keycode is set, so keys must be told apart by it and not by the scancode. The zeroed
// repeat field makes it a fresh press.
SDL_Event KeyDown(SDL_Keycode key) {
  SDL_Event event{};
  event.type = SDL_KEYDOWN;
  event.key.state = SDL_PRESSED;
  event.key.keysym.sym = key;
  return event;
}

// The device and finger ids are fixed, so a down, a motion and an up built here belong to the same
// finger.
SDL_Event Finger(Uint32 type, float x, float y) {
  SDL_Event event{};
  event.type = type;
  event.tfinger.touchId = 3;
  event.tfinger.fingerId = 11;
  event.tfinger.x = x;
  event.tfinger.y = y;
  return event;
}

SDL_Event Typed(Uint32 type) {
  SDL_Event event{};
  event.type = type;
  return event;
}

// Each test has a window of its own: a close request ends a window's life.
class WindowTest : public ::testing::Test {
 protected:
  void SetUp() override {
    std::string unavailable;
    window_ = platform_testing::OpenTestWindow(platform_testing::TestWindow(200, 100), unavailable);
    if (!window_) GTEST_SKIP() << "no GL window here: " << unavailable;
  }
  // This runs after a skipped SetUp too, where resetting the empty pointer does nothing.
  void TearDown() override {
    window_.reset();
    engine::Screen::SetSize(1920, 1080);
  }

  // Takes the event by value because SDL wants a pointer it may write through. SDL_PushEvent gives
  // 1 when queued, 0 when filtered out and a negative number on failure. The assertion needs a
  // void function, hence the split from PushAndPump; it leaves this function, not the calling
  // test.
  static void Push(SDL_Event event) { ASSERT_EQ(SDL_PushEvent(&event), 1) << SDL_GetError(); }
  bool PushAndPump(SDL_Event event) {
    Push(event);
    return window_->PumpEvents(input_);
  }

  std::unique_ptr<engine::Window> window_;
  engine::Input input_;
};

TEST_F(WindowTest, TheScreenFollowsTheDrawableSize) {
  EXPECT_EQ(window_->DrawableSize(), glm::ivec2(200, 100));
  EXPECT_EQ(engine::Screen::Width(), 200);
  EXPECT_EQ(engine::Screen::Height(), 100);
  // Spoils the size on purpose, so the values below can only come from handling the event.
  engine::Screen::SetSize(1, 1);
  EXPECT_TRUE(PushAndPump(WindowEvent(SDL_WINDOWEVENT_SIZE_CHANGED)));
  EXPECT_EQ(engine::Screen::Width(), 200);
  EXPECT_EQ(engine::Screen::Height(), 100);
}

TEST_F(WindowTest, PointerEventsFromTheQueueReachTheInput) {
  SDL_Event press{};
  press.type = SDL_MOUSEBUTTONDOWN;
  press.button.button = SDL_BUTTON_LEFT;
  press.button.x = 20;
  press.button.y = 30;
  EXPECT_TRUE(PushAndPump(press));
  input_.Sample();
  ASSERT_EQ(input_.TouchCount(), 1);
  EXPECT_EQ(input_.GetTouch(0).fingerId, 0);
  // Flipped to the bottom left: 100 - 1 - 30 = 69.
  EXPECT_EQ(input_.GetTouch(0).position, glm::vec2(20, 69));

  // Leaving the window cancels the press, whose lift would go to another window.
  EXPECT_TRUE(PushAndPump(WindowEvent(SDL_WINDOWEVENT_FOCUS_LOST)));
  input_.Sample();
  ASSERT_EQ(input_.TouchCount(), 1);
  EXPECT_EQ(input_.GetTouch(0).phase, engine::TouchPhase::Canceled);
}

TEST_F(WindowTest, TouchScreenFingersFromTheQueueDriveFingerZeroAsTheMouseDoes) {
  EXPECT_TRUE(PushAndPump(Finger(SDL_FINGERDOWN, 0.25f, 0.5f)));
  input_.Sample();
  ASSERT_EQ(input_.TouchCount(), 1);
  EXPECT_EQ(input_.GetTouch(0).fingerId, 0);
  EXPECT_EQ(input_.GetTouch(0).phase, engine::TouchPhase::Began);
  EXPECT_EQ(input_.GetTouch(0).position, glm::vec2(50, 50));

  // From (50, 50) to (0.5 * 200, 0.75 * 100) = (100, 75), so the delta is (50, 25). Finger 0 also
  // feeds the mouse axes, which scale the same pixels by kAxisPerPixel.
  EXPECT_TRUE(PushAndPump(Finger(SDL_FINGERMOTION, 0.5f, 0.25f)));
  input_.Sample();
  ASSERT_EQ(input_.TouchCount(), 1);
  EXPECT_EQ(input_.GetTouch(0).phase, engine::TouchPhase::Moved);
  EXPECT_EQ(input_.GetTouch(0).deltaPosition, glm::vec2(50, 25));
  EXPECT_FLOAT_EQ(input_.GetAxis("Mouse X"), 50 * engine::Input::kAxisPerPixel);
  EXPECT_FLOAT_EQ(input_.GetAxis("Mouse Y"), 25 * engine::Input::kAxisPerPixel);

  EXPECT_TRUE(PushAndPump(Finger(SDL_FINGERUP, 0.5f, 0.25f)));
  input_.Sample();
  ASSERT_EQ(input_.TouchCount(), 1);
  EXPECT_EQ(input_.GetTouch(0).phase, engine::TouchPhase::Ended);
  // An ended touch is listed for a single sampling and is gone at the next one, without any new
  // event.
  input_.Sample();
  EXPECT_EQ(input_.TouchCount(), 0);
}

// Walks one window through each way of leaving and returning. Losing focus counts as leaving only
// once a touch has been seen, so the same event is expected to give false before the touch step
// and true after it.
TEST_F(WindowTest, LeavingForTheBackgroundAndComingBack) {
  struct Step {
    std::string what;
    SDL_Event event;
    bool inBackground;
  };
  // In order: a touch seen makes the device phone-like for the rest of the window's life.
  const std::vector<Step> steps{
      {"minimised", WindowEvent(SDL_WINDOWEVENT_MINIMIZED), true},
      {"restored", WindowEvent(SDL_WINDOWEVENT_RESTORED), false},
      {"minimised again", WindowEvent(SDL_WINDOWEVENT_MINIMIZED), true},
      {"maximised from the task bar", WindowEvent(SDL_WINDOWEVENT_MAXIMIZED), false},
      {"hidden", WindowEvent(SDL_WINDOWEVENT_HIDDEN), true},
      {"shown", WindowEvent(SDL_WINDOWEVENT_SHOWN), false},
      {"sent to the background by the system", Typed(SDL_APP_DIDENTERBACKGROUND), true},
      {"back in the foreground", Typed(SDL_APP_DIDENTERFOREGROUND), false},
      {"focus lost on a desktop: still playing beside the other window", WindowEvent(SDL_WINDOWEVENT_FOCUS_LOST),
       false},
      {"focus back", WindowEvent(SDL_WINDOWEVENT_FOCUS_GAINED), false},
      {"a touch", Finger(SDL_FINGERDOWN, 0.5f, 0.5f), false},
      {"focus lost on a phone-like device", WindowEvent(SDL_WINDOWEVENT_FOCUS_LOST), true},
      {"focus back on it", WindowEvent(SDL_WINDOWEVENT_FOCUS_GAINED), false},
  };
  EXPECT_FALSE(window_->InBackground());
  for (const Step& step : steps) {
    EXPECT_TRUE(PushAndPump(step.event)) << step.what;
    EXPECT_EQ(window_->InBackground(), step.inBackground) << step.what;
  }
}

TEST_F(WindowTest, LeavingForTheBackgroundCancelsTheFingersDown) {
  EXPECT_TRUE(PushAndPump(Finger(SDL_FINGERDOWN, 0.5f, 0.5f)));
  // Sampled first, so the finger has begun before it is cancelled; it must then be reported as
  // Canceled and not just vanish.
  input_.Sample();
  EXPECT_TRUE(PushAndPump(WindowEvent(SDL_WINDOWEVENT_MINIMIZED)));
  input_.Sample();
  ASSERT_EQ(input_.TouchCount(), 1);
  EXPECT_EQ(input_.GetTouch(0).phase, engine::TouchPhase::Canceled);
}

TEST_F(WindowTest, F11TogglesFullscreenAndEscLeavesIt) {
  ASSERT_FALSE(window_->IsFullscreen());
  EXPECT_TRUE(PushAndPump(KeyDown(SDLK_F11)));
  EXPECT_TRUE(window_->IsFullscreen());
  EXPECT_TRUE(PushAndPump(KeyDown(SDLK_F11)));
  EXPECT_FALSE(window_->IsFullscreen());

  // Pressed while windowed, Esc must neither enter fullscreen nor close the window; pressed after
  // F11, it goes back to windowed.
  EXPECT_TRUE(PushAndPump(KeyDown(SDLK_ESCAPE)));
  EXPECT_FALSE(window_->IsFullscreen()) << "Esc only leaves fullscreen";
  EXPECT_TRUE(PushAndPump(KeyDown(SDLK_F11)));
  EXPECT_TRUE(PushAndPump(KeyDown(SDLK_ESCAPE)));
  EXPECT_FALSE(window_->IsFullscreen());
  EXPECT_FALSE(window_->CloseRequested());
}

// The first pump has nothing to end it and returns true. The last one shows that the request
// sticks: it returns false although no second quit was pushed.
TEST_F(WindowTest, AQuitRequestEndsThePumping) {
  EXPECT_TRUE(window_->PumpEvents(input_));
  EXPECT_FALSE(PushAndPump(Typed(SDL_QUIT)));
  EXPECT_TRUE(window_->CloseRequested());
  EXPECT_FALSE(window_->PumpEvents(input_));
}

}  // namespace
