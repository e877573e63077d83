/*
 * Checks a seedable generator for repeatable sequences and for the bounds of its integer and float
 * ranges. Integer ranges leave out their upper end, while float ranges may touch both ends. Seeds
 * are fixed, so the statistical checks give the same result on every run. The last test covers the
 * shared global instance, whose state outlives a test, so it is seeded before each draw.
 */
#include "engine/services/random.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <cfloat>
#include <climits>
#include <map>
#include <vector>

namespace engine {
namespace {

TEST(RandomTest, FixedSeedGivesAPinnedSequence) {
  // Pinned so that a change of generator or conversion shows up as a failure:
  // recorded games and traces depend on these exact values.
  Random random(42);
  // The floats continue the sequence where the integers stopped, so the order and number of draws
  // are part of what is pinned.
  std::vector<int> ints;
  for (int i = 0; i < 8; ++i) ints.push_back(random.Range(0, 100));
  std::vector<float> floats;
  for (int i = 0; i < 4; ++i) floats.push_back(random.Range(-1.0f, 1.0f));

  EXPECT_THAT(ints, ::testing::ElementsAre(42, 2, 9, 93, 76, 84, 54, 7));
  EXPECT_THAT(floats, ::testing::ElementsAre(-0.674164653f, 0.991763711f, 0.669558883f, 0.658061504f));
}

TEST(RandomTest, SeedRestartsTheSequence) {
  Random first(7);
  Random second(99);
  // Reseeding must wipe out all trace of the earlier seed 99.
  second.Seed(7);
  for (int i = 0; i < 100; ++i) {
    const int expected = first.Range(-50, 50);
    EXPECT_EQ(second.Range(-50, 50), expected);
  }
  Random other(8);
  Random reference(7);
  int differences = 0;
  for (int i = 0; i < 100; ++i) {
    const int a = other.Range(0, 1000);
    differences += a != reference.Range(0, 1000);
  }
  // Two unrelated sequences still agree by chance about once in 1000 draws, so a few matches are
  // allowed.
  EXPECT_GT(differences, 90);
}

TEST(RandomTest, IntegerRangeExcludesItsUpperEnd) {
  Random random(1);
  std::map<int, int> counts;
  // The six values -2 to 3 should each come up about 1000 times. The tolerance of 150 is about
  // five standard deviations.
  for (int i = 0; i < 6000; ++i) ++counts[random.Range(-2, 4)];
  ASSERT_EQ(counts.size(), 6u);
  EXPECT_EQ(counts.begin()->first, -2);
  EXPECT_EQ(counts.rbegin()->first, 3);
  for (const auto& [value, count] : counts) EXPECT_NEAR(count, 1000, 150) << value;
}

TEST(RandomTest, IntegerRangeEdges) {
  Random random(3);
  EXPECT_EQ(random.Range(5, 5), 5);
  // An empty or reversed range returns its first argument instead of failing.
  EXPECT_EQ(random.Range(5, -5), 5);
  EXPECT_EQ(random.Range(5, 6), 5);
  bool sawNegative = false;
  bool sawPositive = false;
  for (int i = 0; i < 200; ++i) {
    // The width of this range is 2^32 - 1, which doesn't fit an int, so the subtraction must not
    // be done in int.
    const int value = random.Range(INT_MIN, INT_MAX);
    EXPECT_LT(value, INT_MAX);
    sawNegative |= value < 0;
    sawPositive |= value > 0;
  }
  EXPECT_TRUE(sawNegative && sawPositive);
}

TEST(RandomTest, FloatRangeStaysWithinItsEnds) {
  struct Case {
    float a;
    float b;
  };
  // Includes ends given in reverse order, a pair whose difference overflows a float, and a pair of
  // very small values.
  const Case cases[] = {{0.0f, 1.0f}, {-3.5f, 2.25f}, {10.0f, -10.0f}, {-FLT_MAX, FLT_MAX}, {1e-30f, 2e-30f}};
  Random random(11);
  for (const Case& c : cases) {
    SCOPED_TRACE(testing::Message() << c.a << ".." << c.b);
    const float low = std::min(c.a, c.b);
    const float high = std::max(c.a, c.b);
    // Each extreme starts at the opposite end, so the first draw replaces it.
    float smallest = high;
    float largest = low;
    for (int i = 0; i < 2000; ++i) {
      const float value = random.Range(c.a, c.b);
      ASSERT_GE(value, low);
      ASSERT_LE(value, high);
      smallest = std::min(smallest, value);
      largest = std::max(largest, value);
    }
    // Spread over the whole interval, not bunched at one end.
    EXPECT_LT(smallest, low + (high - low) * 0.01f);
    // Missing the top hundredth in 2000 even draws has a chance of about 0.99^2000, roughly two in
    // a billion.
    EXPECT_GT(largest, high - (high - low) * 0.01f);
  }
  EXPECT_EQ(random.Range(2.5f, 2.5f), 2.5f);
}

TEST(RandomTest, GlobalGeneratorIsSeedable) {
  Random::Global().Seed(5);
  // The wide range makes an accidental match with the second draw very unlikely.
  const int first = Random::Global().Range(0, 1 << 30);
  Random::Global().Seed(5);
  EXPECT_EQ(Random::Global().Range(0, 1 << 30), first);
  EXPECT_EQ(&Random::Global(), &Random::Global());
}

}  // namespace
}  // namespace engine
