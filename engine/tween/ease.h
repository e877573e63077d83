#pragma once

#include <optional>
#include <span>
#include <string_view>
#include <utility>

namespace engine {

// The standard easing curves. Each maps normalised time 0..1 to progress, 0 at 0 and 1 at 1; back and elastic
// overshoot in between.
enum class Ease {
  Linear,
  InSine, OutSine, InOutSine,
  InQuad, OutQuad, InOutQuad,
  InCubic, OutCubic, InOutCubic,
  InQuart, OutQuart, InOutQuart,
  InQuint, OutQuint, InOutQuint,
  InExpo, OutExpo, InOutExpo,
  InCirc, OutCirc, InOutCirc,
  InBack, OutBack, InOutBack,
  InElastic, OutElastic, InOutElastic,
  InBounce, OutBounce, InOutBounce,
};

// Progress of `ease` at time t; t is clamped to 0..1 (NaN counts as 0).
float Evaluate(Ease ease, float t);

// Authored names: "linear", "in-quad", "out-cubic", "in-out-sine", ... (lower case, exactly).
std::optional<Ease> ParseEase(std::string_view name);
std::string_view EaseName(Ease ease);
// Every curve with its authored name.
std::span<const std::pair<std::string_view, Ease>> EaseNames();

}  // namespace engine
