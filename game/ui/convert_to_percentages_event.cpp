#include "game/ui/convert_to_percentages_event.h"

#include <cmath>
#include <limits>

#include "engine/scene/scene_object.h"
#include "game/core/required_reference.h"

namespace game {
namespace {

// Halves to even is the default rounding mode. A maximum of 0 divides to infinity or NaN, and a maximum next to it
// leaves the int range; converting either would be undefined, so they read 0 and the nearest bound.
int WholePercentage(float percentage) {
  if (!std::isfinite(percentage)) return 0;
  constexpr float kLargest = 2147483520.0f;  // the largest float below 2^31
  if (percentage >= kLargest) return std::numeric_limits<int>::max();
  if (percentage <= -kLargest) return std::numeric_limits<int>::min();
  return static_cast<int>(std::nearbyint(percentage));
}

}  // namespace

void ConvertToPercentagesEvent::Awake() {
  if (Slider.IsUnset()) Slider = Owner().GetComponentInChildren<engine::Slider>(true);
}

void ConvertToPercentagesEvent::Start() {
  Required(Slider, "Slider").onValueChanged.Subscribe(this, &ConvertToPercentagesEvent::ConvertToPercentages);
}

void ConvertToPercentagesEvent::ConvertToPercentages(float value) {
  const float maximum = Required(Slider, "Slider").MaxValue();
  ConvertedPercentageValueHasChanged.Raise(WholePercentage(value / maximum * 100.0f));
}

}  // namespace game
