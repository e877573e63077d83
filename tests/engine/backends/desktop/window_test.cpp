#include "engine/backends/desktop/window.h"

#include <SDL2/SDL_events.h>
#include <SDL2/SDL_video.h>
#include <gtest/gtest.h>

#include "engine/input/input.h"
#include "engine/render/screen.h"
#include "support/gl_fixture.h"

namespace {

// Each test has a window of its own: a close request ends a window's life.
class WindowTest : public ::testing::Test {
 protected:
  void SetUp() override {
    platform_testing::UseOffscreenVideoUnlessChosen();
    try {
      window_ = std::make_unique<engine::Window>(engine::WindowOptions{200, 100, "railshot test"});
      platform_testing::KeepGlDriverLoaded();
    } catch (const std::runtime_error& error) {
      GTEST_SKIP() << "no GL window here: " << error.what();
    }
  }
  void TearDown() override {
    window_.reset();
    engine::Screen::SetSize(1920, 1080);
  }

  static void Push(SDL_Event event) { ASSERT_EQ(SDL_PushEvent(&event), 1) << SDL_GetError(); }

  std::unique_ptr<engine::Window> window_;
  engine::Input input_;
};

TEST_F(WindowTest, TheScreenFollowsTheDrawableSize) {
  EXPECT_EQ(window_->DrawableSize(), glm::ivec2(200, 100));
  EXPECT_EQ(engine::Screen::Width(), 200);
  EXPECT_EQ(engine::Screen::Height(), 100);
  engine::Screen::SetSize(1, 1);
  SDL_Event resized{};
  resized.type = SDL_WINDOWEVENT;
  resized.window.event = SDL_WINDOWEVENT_SIZE_CHANGED;
  Push(resized);
  EXPECT_TRUE(window_->PumpEvents(input_));
  EXPECT_EQ(engine::Screen::Width(), 200);
  EXPECT_EQ(engine::Screen::Height(), 100);
}

TEST_F(WindowTest, PointerEventsFromTheQueueReachTheInput) {
  SDL_Event press{};
  press.type = SDL_MOUSEBUTTONDOWN;
  press.button.button = SDL_BUTTON_LEFT;
  press.button.x = 20;
  press.button.y = 30;
  Push(press);
  EXPECT_TRUE(window_->PumpEvents(input_));
  input_.Sample();
  ASSERT_EQ(input_.TouchCount(), 1);
  EXPECT_EQ(input_.GetTouch(0).fingerId, 0);
  EXPECT_EQ(input_.GetTouch(0).position, glm::vec2(20, 69));

  // Leaving the window cancels the press, whose lift would go to another window.
  SDL_Event focusLost{};
  focusLost.type = SDL_WINDOWEVENT;
  focusLost.window.event = SDL_WINDOWEVENT_FOCUS_LOST;
  Push(focusLost);
  EXPECT_TRUE(window_->PumpEvents(input_));
  input_.Sample();
  ASSERT_EQ(input_.TouchCount(), 1);
  EXPECT_EQ(input_.GetTouch(0).phase, engine::TouchPhase::Canceled);
}

TEST_F(WindowTest, AQuitRequestEndsThePumping) {
  EXPECT_TRUE(window_->PumpEvents(input_));
  SDL_Event quit{};
  quit.type = SDL_QUIT;
  Push(quit);
  EXPECT_FALSE(window_->PumpEvents(input_));
  EXPECT_TRUE(window_->CloseRequested());
  EXPECT_FALSE(window_->PumpEvents(input_));
}

}  // namespace
