/*
 * Turns a curve and a time into progress, and converts between curves and their authored names.
 * Evaluate clamps the time and picks a formula; most families define only an "in" curve, from
 * which Out and InOut build the other two. Elastic has three formulas of its own, and bounce
 * starts from its "out" curve. A new curve needs a case in Evaluate and a row in kNames, which
 * serves lookups in both directions.
 */
#include "engine/tween/ease.h"

#include <array>
#include <cmath>
#include <numbers>
#include <utility>

namespace engine {
namespace {

constexpr float kPi = std::numbers::pi_v<float>;
constexpr float kBackOvershoot = 1.70158f;

// Four parabolas of equal steepness, each shifted and raised so that it meets its neighbour at 1.
// As n is d squared, the first reaches 1 at t = 1/d. The second bottoms out at 0.75 and is back at
// 0.25 + 0.75 = 1 when t = 2/d; the later dips are shallower, to 0.9375 and 0.984375, and the last
// ends at 1 for t = 1.
float OutBounce(float t) {
  constexpr float n = 7.5625f;
  constexpr float d = 2.75f;
  if (t < 1.0f / d) return n * t * t;
  if (t < 2.0f / d) {
    t -= 1.5f / d;
    return n * t * t + 0.75f;
  }
  if (t < 2.5f / d) {
    t -= 2.25f / d;
    return n * t * t + 0.9375f;
  }
  t -= 2.625f / d;
  return n * t * t + 0.984375f;
}

float InSine(float t) { return 1.0f - std::cos(t * kPi / 2.0f); }
float InQuad(float t) { return t * t; }
float InCubic(float t) { return t * t * t; }
float InQuart(float t) { return t * t * t * t; }
float InQuint(float t) { return t * t * t * t * t; }
// The formula alone gives 2^-10, about 0.001, at t = 0, so the start is pinned to exactly 0.
float InExpo(float t) { return t <= 0.0f ? 0.0f : std::exp2(10.0f * t - 10.0f); }
// Needs t within -1..1 or the root is NaN; the clamp in Evaluate ensures it.
float InCirc(float t) { return 1.0f - std::sqrt(1.0f - t * t); }
float InBounce(float t) { return 1.0f - OutBounce(1.0f - t); }

// Ends at (overshoot + 1) - overshoot = 1, but is negative while t < overshoot / (overshoot + 1).
// With 1.70158 that lasts until about t = 0.63, with a lowest value near -0.1.
float InBackWithOvershoot(float t, float overshoot) { return (overshoot + 1.0f) * t * t * t - overshoot * t * t; }
float InBack(float t) { return InBackWithOvershoot(t, kBackOvershoot); }
// In-out back swings with a larger overshoot so each half keeps the visual size of the plain curves.
float InBackForInOut(float t) { return InBackWithOvershoot(t, kBackOvershoot * 1.525f); }

// Elastic curves are not mirrors of one another: in-out uses its own period.
float InElastic(float t) {
  // The ends are returned exactly: at t = 0 the formula would leave about -0.0005.
  if (t <= 0.0f || t >= 1.0f) return t;
  return -std::exp2(10.0f * t - 10.0f) * std::sin((10.0f * t - 10.75f) * (2.0f * kPi / 3.0f));
}

float OutElastic(float t) {
  if (t <= 0.0f || t >= 1.0f) return t;
  return std::exp2(-10.0f * t) * std::sin((10.0f * t - 0.75f) * (2.0f * kPi / 3.0f)) + 1.0f;
}

float InOutElastic(float t) {
  if (t <= 0.0f || t >= 1.0f) return t;
  // Both halves share this wave. At t = 0.5 it is sin(-90 degrees) = -1, so the first half arrives
  // at 0.5 and the second starts from -0.5 + 1 = 0.5, without a jump.
  const float wave = std::sin((20.0f * t - 11.125f) * (2.0f * kPi / 4.5f));
  if (t < 0.5f) return -std::exp2(20.0f * t - 10.0f) * wave / 2.0f;
  return std::exp2(-20.0f * t + 10.0f) * wave / 2.0f + 1.0f;
}

// Every "out" curve is its "in" curve played backwards.
template <class In>
float Out(float t, In in) {
  // With InQuad at t = 0.25: 1 - 0.75 * 0.75 = 0.4375.
  return 1.0f - in(1.0f - t);
}

// The first half eases in, the second half eases out.
template <class In>
float InOut(float t, In in) {
  // Each half runs the whole "in" curve at double speed and half height, so they meet at 0.5
  // because in(1) is 1. With InQuad, t = 0.25 gives 0.125 and t = 0.75 gives 0.875.
  return t < 0.5f ? in(2.0f * t) / 2.0f : 1.0f - in(2.0f - 2.0f * t) / 2.0f;
}

// Linear plus ten families of three. The size must match the rows: with too few, the remaining
// entries become an empty name paired with Linear.
constexpr std::array<std::pair<std::string_view, Ease>, 31> kNames{{
    {"linear", Ease::Linear},
    {"in-sine", Ease::InSine},       {"out-sine", Ease::OutSine},       {"in-out-sine", Ease::InOutSine},
    {"in-quad", Ease::InQuad},       {"out-quad", Ease::OutQuad},       {"in-out-quad", Ease::InOutQuad},
    {"in-cubic", Ease::InCubic},     {"out-cubic", Ease::OutCubic},     {"in-out-cubic", Ease::InOutCubic},
    {"in-quart", Ease::InQuart},     {"out-quart", Ease::OutQuart},     {"in-out-quart", Ease::InOutQuart},
    {"in-quint", Ease::InQuint},     {"out-quint", Ease::OutQuint},     {"in-out-quint", Ease::InOutQuint},
    {"in-expo", Ease::InExpo},       {"out-expo", Ease::OutExpo},       {"in-out-expo", Ease::InOutExpo},
    {"in-circ", Ease::InCirc},       {"out-circ", Ease::OutCirc},       {"in-out-circ", Ease::InOutCirc},
    {"in-back", Ease::InBack},       {"out-back", Ease::OutBack},       {"in-out-back", Ease::InOutBack},
    {"in-elastic", Ease::InElastic}, {"out-elastic", Ease::OutElastic}, {"in-out-elastic", Ease::InOutElastic},
    {"in-bounce", Ease::InBounce},   {"out-bounce", Ease::OutBounce},   {"in-out-bounce", Ease::InOutBounce},
}};

}  // namespace

float Evaluate(Ease ease, float t) {
  // Comparing with t > 0 first sends NaN to 0, which std::clamp would let through.
  t = t > 0.0f ? (t < 1.0f ? t : 1.0f) : 0.0f;
  switch (ease) {
    case Ease::Linear: return t;
    case Ease::InSine: return InSine(t);
    case Ease::OutSine: return Out(t, InSine);
    case Ease::InOutSine: return InOut(t, InSine);
    case Ease::InQuad: return InQuad(t);
    case Ease::OutQuad: return Out(t, InQuad);
    case Ease::InOutQuad: return InOut(t, InQuad);
    case Ease::InCubic: return InCubic(t);
    case Ease::OutCubic: return Out(t, InCubic);
    case Ease::InOutCubic: return InOut(t, InCubic);
    case Ease::InQuart: return InQuart(t);
    case Ease::OutQuart: return Out(t, InQuart);
    case Ease::InOutQuart: return InOut(t, InQuart);
    case Ease::InQuint: return InQuint(t);
    case Ease::OutQuint: return Out(t, InQuint);
    case Ease::InOutQuint: return InOut(t, InQuint);
    case Ease::InExpo: return InExpo(t);
    case Ease::OutExpo: return Out(t, InExpo);
    case Ease::InOutExpo: return InOut(t, InExpo);
    case Ease::InCirc: return InCirc(t);
    case Ease::OutCirc: return Out(t, InCirc);
    case Ease::InOutCirc: return InOut(t, InCirc);
    case Ease::InBack: return InBack(t);
    case Ease::OutBack: return Out(t, InBack);
    // The wider "in" curve dips to about -0.2, which InOut halves to -0.1, the depth of plain
    // in-back.
    case Ease::InOutBack: return InOut(t, InBackForInOut);
    case Ease::InElastic: return InElastic(t);
    case Ease::OutElastic: return OutElastic(t);
    case Ease::InOutElastic: return InOutElastic(t);
    case Ease::InBounce: return InBounce(t);
    case Ease::OutBounce: return OutBounce(t);
    case Ease::InOutBounce: return InOut(t, InBounce);
  }
  // Reached only by a value outside the enum, which then behaves as linear; EaseName falls back to
  // the same curve.
  return t;
}

std::optional<Ease> ParseEase(std::string_view name) {
  for (const auto& [easeName, ease] : kNames) {
    if (easeName == name) return ease;
  }
  return std::nullopt;
}

std::span<const std::pair<std::string_view, Ease>> EaseNames() { return kNames; }

std::string_view EaseName(Ease ease) {
  for (const auto& [name, candidate] : kNames) {
    if (candidate == ease) return name;
  }
  return "linear";
}

}  // namespace engine
