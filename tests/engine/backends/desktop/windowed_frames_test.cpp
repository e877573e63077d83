/*
 * Steps WindowedFrames one pass at a time and checks what a pass does: show a frame, hold still in
 * the background, or report the window closed. Window events go into SDL's queue and take effect
 * in the next pass, which handles them before it decides whether to step the engine. Time comes
 * from a manual clock, moved by the tests for a frame's work and by the loop's own waits, so
 * durations can be checked exactly.
 */
#include "engine/backends/desktop/windowed_frames.h"

#include <memory>

#include <SDL2/SDL_events.h>
#include <gtest/gtest.h>

#include "engine/audio/silent_audio_output.h"
#include "engine/backends/desktop/window.h"
#include "engine/runtime/engine.h"
#include "support/gl_fixture.h"
#include "support/manual_pacing_clock.h"

namespace {

using Pass = engine::WindowedFrames::Pass;

// The loop's passes on a real (unseen) window, timed by a clock the test moves.
class WindowedFramesTest : public ::testing::Test {
 protected:
  void SetUp() override {
    std::string unavailable;
    window_ = platform_testing::OpenTestWindow(platform_testing::TestWindow(64, 48), unavailable);
    if (!window_) GTEST_SKIP() << "no GL window here: " << unavailable;
    engine_ = std::make_unique<engine::Engine>(engine::EngineOptions{.simulatedClock = true});
  }
  // The engine goes before the window it was drawn in, and the screen size is put back last, once
  // neither can change it.
  void TearDown() override {
    engine_.reset();
    window_.reset();
    engine::Screen::SetSize(1920, 1080);
  }

  static void PushWindowEvent(SDL_WindowEventID id) {
    SDL_Event event{};
    event.type = SDL_WINDOWEVENT;
    event.window.event = static_cast<Uint8>(id);
    ASSERT_EQ(SDL_PushEvent(&event), 1) << SDL_GetError();
  }
  // The cast to a reference throws if the engine has another output, so a wrong setup fails the
  // test instead of reading as not paused.
  bool AudioPaused() { return dynamic_cast<engine::SilentAudioOutput&>(engine_->GetAudio().Output()).Paused(); }

  // A pass after `work` seconds of the frame's own time.
  Pass Next(engine::WindowedFrames& frames, double work = 0.004) {
    clock_.Advance(work);
    return frames.Next();
  }

  std::unique_ptr<engine::Window> window_;
  std::unique_ptr<engine::Engine> engine_;
  platform_testing::ManualPacingClock clock_;
};

TEST_F(WindowedFramesTest, MinimisedTheGameHoldsStillAndComesBackWhereItWas) {
  engine::WindowedFrames frames(*engine_, *window_, clock_, 60.0);
  for (int i = 0; i < 3; ++i) ASSERT_EQ(Next(frames), Pass::Shown);
  const double gameTime = engine_->Clock().gameTime;
  const auto frameCount = engine_->Clock().frame;
  // Each frame steps by the real time since the one before: the first by its work, then by whole capped frames.
  EXPECT_NEAR(gameTime, 0.004 + 2.0 / 60.0, 1e-6);
  EXPECT_FALSE(AudioPaused());

  PushWindowEvent(SDL_WINDOWEVENT_MINIMIZED);
  // Two seconds of paced passes and then a long gap: neither may add a frame or any game time.
  for (int i = 0; i < 120; ++i) ASSERT_EQ(Next(frames), Pass::Held) << i;
  clock_.Advance(30.0);  // long away
  ASSERT_EQ(Next(frames), Pass::Held);
  EXPECT_TRUE(frames.Held());
  EXPECT_TRUE(AudioPaused());
  EXPECT_EQ(engine_->Clock().frame, frameCount);
  EXPECT_EQ(engine_->Clock().gameTime, gameTime);

  PushWindowEvent(SDL_WINDOWEVENT_RESTORED);
  ASSERT_EQ(Next(frames), Pass::Shown);
  EXPECT_FALSE(AudioPaused());
  EXPECT_EQ(engine_->Clock().frame, frameCount + 1);
  // The time away is no frame's: the first frame back starts from the return.
  EXPECT_NEAR(engine_->Clock().gameTime, gameTime, 1e-6);
  ASSERT_EQ(Next(frames), Pass::Shown);
  EXPECT_NEAR(engine_->Clock().gameTime - gameTime, 1.0 / 60.0, 1e-6) << "then one capped frame, as before";
}

TEST_F(WindowedFramesTest, HeldPassesArePacedSoTheBackgroundCostsNoCore) {
  engine::WindowedFrames frames(*engine_, *window_, clock_, std::nullopt);
  ASSERT_EQ(Next(frames), Pass::Shown);
  PushWindowEvent(SDL_WINDOWEVENT_HIDDEN);
  const double start = clock_.Now();
  // With no work and no frame cap, the clock moves only by the waits of held passes: 60 of them
  // take 1 second, so each is paced to 1/60 s.
  for (int i = 0; i < 60; ++i) ASSERT_EQ(Next(frames, 0.0), Pass::Held);
  EXPECT_NEAR(clock_.Now() - start, 1.0, 1e-6);
}

TEST_F(WindowedFramesTest, AClosedWindowEndsThePasses) {
  engine::WindowedFrames frames(*engine_, *window_, clock_, std::nullopt);
  SDL_Event quit{};
  quit.type = SDL_QUIT;
  ASSERT_EQ(SDL_PushEvent(&quit), 1);
  // The quit is seen before the first step, so the frame count stays at 0.
  EXPECT_EQ(Next(frames), Pass::Closed);
  EXPECT_EQ(engine_->Clock().frame, 0u);
}

}  // namespace
