/*
 * Holds every listed easing curve to reference values and to its text name. One table drives both
 * directions of the name lookup and five sample points per curve, the ends being the same for all.
 * Separate cases fix the behaviour at the edges: time outside 0 to 1, time that is not a number,
 * and names that almost match.
 */
#include "engine/tween/ease.h"

#include <cmath>
#include <limits>
#include <string_view>

#include <gtest/gtest.h>

namespace engine {
namespace {

// One row per curve. The ends are not stored, since each curve must give 0 at time 0 and 1 at time
// 1.
struct EaseCase {
  std::string_view name;
  Ease ease;
  // For example, in-quad at 0.25 is 0.25 * 0.25 = 0.0625, out-quad mirrors it as 1 - 0.75 * 0.75 =
  // 0.4375, and in-out-quad gives 2 * 0.0625 = 0.125.
  float atQuarter;
  // The in-out curves all pass through 0.5 here, so their quarter values are what tells them
  // apart.
  float atHalf;
  // Results may leave the range 0 to 1: out-back reaches 1.0641366 here. Callers cannot rely on a
  // bounded result.
  float atThreeQuarters;
};

// Reference values from the published formulas of each curve.
constexpr EaseCase kCases[] = {
    {"linear", Ease::Linear, 0.2500000f, 0.5000000f, 0.7500000f},
    {"in-sine", Ease::InSine, 0.0761205f, 0.2928932f, 0.6173166f},
    {"out-sine", Ease::OutSine, 0.3826834f, 0.7071068f, 0.9238795f},
    {"in-out-sine", Ease::InOutSine, 0.1464466f, 0.5000000f, 0.8535534f},
    {"in-quad", Ease::InQuad, 0.0625000f, 0.2500000f, 0.5625000f},
    {"out-quad", Ease::OutQuad, 0.4375000f, 0.7500000f, 0.9375000f},
    {"in-out-quad", Ease::InOutQuad, 0.1250000f, 0.5000000f, 0.8750000f},
    {"in-cubic", Ease::InCubic, 0.0156250f, 0.1250000f, 0.4218750f},
    {"out-cubic", Ease::OutCubic, 0.5781250f, 0.8750000f, 0.9843750f},
    {"in-out-cubic", Ease::InOutCubic, 0.0625000f, 0.5000000f, 0.9375000f},
    {"in-quart", Ease::InQuart, 0.0039062f, 0.0625000f, 0.3164062f},
    {"out-quart", Ease::OutQuart, 0.6835938f, 0.9375000f, 0.9960938f},
    {"in-out-quart", Ease::InOutQuart, 0.0312500f, 0.5000000f, 0.9687500f},
    {"in-quint", Ease::InQuint, 0.0009766f, 0.0312500f, 0.2373047f},
    {"out-quint", Ease::OutQuint, 0.7626953f, 0.9687500f, 0.9990234f},
    {"in-out-quint", Ease::InOutQuint, 0.0156250f, 0.5000000f, 0.9843750f},
    {"in-expo", Ease::InExpo, 0.0055243f, 0.0312500f, 0.1767767f},
    {"out-expo", Ease::OutExpo, 0.8232233f, 0.9687500f, 0.9944757f},
    {"in-out-expo", Ease::InOutExpo, 0.0156250f, 0.5000000f, 0.9843750f},
    {"in-circ", Ease::InCirc, 0.0317542f, 0.1339746f, 0.3385622f},
    {"out-circ", Ease::OutCirc, 0.6614378f, 0.8660254f, 0.9682458f},
    {"in-out-circ", Ease::InOutCirc, 0.0669873f, 0.5000000f, 0.9330127f},
    {"in-back", Ease::InBack, -0.0641366f, -0.0876975f, 0.1825903f},
    {"out-back", Ease::OutBack, 0.8174097f, 1.0876975f, 1.0641366f},
    {"in-out-back", Ease::InOutBack, -0.0996818f, 0.5000000f, 1.0996818f},
    {"in-elastic", Ease::InElastic, -0.0055243f, -0.0156250f, 0.0883883f},
    {"out-elastic", Ease::OutElastic, 0.9116117f, 1.0156250f, 1.0055243f},
    {"in-out-elastic", Ease::InOutElastic, 0.0119694f, 0.5000000f, 0.9880306f},
    {"in-bounce", Ease::InBounce, 0.0273438f, 0.2343750f, 0.5273438f},
    {"out-bounce", Ease::OutBounce, 0.4726562f, 0.7656250f, 0.9726562f},
    {"in-out-bounce", Ease::InOutBounce, 0.1171875f, 0.5000000f, 0.8828125f},
};

TEST(TweenEase, CurvesMatchTheirReferenceValuesAndNames) {
  // Leaves room for float arithmetic and for the seven decimals of the table; 1/256 = 0.00390625,
  // for instance, is listed as 0.0039062.
  constexpr float kTolerance = 2e-6f;
  for (const EaseCase& c : kCases) {
    SCOPED_TRACE(c.name);
    EXPECT_EQ(ParseEase(c.name), c.ease);
    EXPECT_EQ(EaseName(c.ease), c.name);
    EXPECT_NEAR(Evaluate(c.ease, 0.0f), 0.0f, kTolerance);
    EXPECT_NEAR(Evaluate(c.ease, 0.25f), c.atQuarter, kTolerance);
    EXPECT_NEAR(Evaluate(c.ease, 0.5f), c.atHalf, kTolerance);
    EXPECT_NEAR(Evaluate(c.ease, 0.75f), c.atThreeQuarters, kTolerance);
    EXPECT_NEAR(Evaluate(c.ease, 1.0f), 1.0f, kTolerance);
  }
}

TEST(TweenEase, TimeOutsideTheCurveIsClamped) {
  // Circ would take the square root of a negative number past 1.
  EXPECT_EQ(Evaluate(Ease::InCirc, 1.5f), 1.0f);
  // Time is clamped, not the result, since this curve goes past 1 by design. Before the start the
  // answer is exactly 0, hence no tolerance.
  EXPECT_EQ(Evaluate(Ease::OutBack, -0.5f), 0.0f);
  // Comparisons with NaN are false, so a plain range check could let it through; it has to count
  // as the start of the curve.
  EXPECT_EQ(Evaluate(Ease::InOutElastic, std::numeric_limits<float>::quiet_NaN()), 0.0f);
}

TEST(TweenEase, UnknownNamesAreRejected) {
  // Matching is exact: no change of case, no other separator, no missing part, no swapped order
  // and no trailing space.
  for (std::string_view name : {"", "Linear", "in_quad", "inquad", "in-out-", "out-in-sine", "in-quad "}) {
    // The quotes in the message make an empty name or a trailing space visible.
    EXPECT_EQ(ParseEase(name), std::nullopt) << '"' << name << '"';
  }
}

}  // namespace
}  // namespace engine
