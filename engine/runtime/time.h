#pragma once

#include <cstdint>

namespace engine {

// The clocks and speeds of the running engine, read through static accessors as conventional engines do.
class Time {
 public:
  // Frame delta: min(real delta, kMaximumDelta) x time scale.
  static float DeltaTime();
  static float UnscaledDeltaTime();
  // Game time: the sum of frame deltas (scaled). Real time ignores the time scale.
  static double GameTime();
  static double RealTime();
  static std::uint64_t FrameCount();

  static float TimeScale();
  static void SetTimeScale(float scale);
  // The physics step time (default 0.02 s).
  static float FixedDeltaTime();
  static void SetFixedDeltaTime(float seconds);

  static constexpr float kMaximumDelta = 1.0f / 3.0f;
  static constexpr float kDefaultFixedDelta = 0.02f;
};

}  // namespace engine
