/*
 * Checks a cache that holds values up to a total cost and drops the least recently used ones when
 * an insert exceeds it. The cached values append their name to a shared list when destroyed, so
 * the tests see which entries went and in what order. Those lists are read while the cache is
 * still alive, before its remaining entries are destroyed.
 */
#include "engine/services/lru_cache.h"

#include <memory>
#include <string>
#include <vector>

#include <gtest/gtest.h>

namespace {

// Values that record when they are let go, as GL textures would be deleted.
struct Tracked {
  std::shared_ptr<std::vector<std::string>> released;
  std::string name;
  Tracked(std::shared_ptr<std::vector<std::string>> log, std::string n) : released(std::move(log)), name(std::move(n)) {}
  // Moving empties the source's pointer, so the destructor of a moved-from temporary records
  // nothing and each name appears once. Declaring this constructor also rules out copying, so the
  // cache must hold move-only values.
  Tracked(Tracked&& other) noexcept : released(std::move(other.released)), name(std::move(other.name)) {}
  ~Tracked() {
    if (released) released->push_back(name);
  }
};

TEST(LruCacheTest, TheLeastRecentlyUsedGoFirstWhenOverBudget) {
  auto released = std::make_shared<std::vector<std::string>>();
  engine::LruCache<std::string, Tracked> cache(100);
  cache.Insert("a", Tracked(released, "a"), 40);
  cache.Insert("b", Tracked(released, "b"), 40);
  ASSERT_NE(cache.Find("a"), nullptr);  // "b" is now the least recently used
  // The total would be 120 against a budget of 100; dropping "b" brings it to 80, so "a" survives.
  cache.Insert("c", Tracked(released, "c"), 40);

  EXPECT_EQ(*released, std::vector<std::string>{"b"});
  EXPECT_EQ(cache.Find("b"), nullptr);
  EXPECT_NE(cache.Find("a"), nullptr);
  EXPECT_NE(cache.Find("c"), nullptr);
  EXPECT_EQ(cache.TotalCost(), 80u);
}

TEST(LruCacheTest, ANewValueOverTheBudgetStaysAlone) {
  auto released = std::make_shared<std::vector<std::string>>();
  engine::LruCache<std::string, Tracked> cache(100);
  cache.Insert("a", Tracked(released, "a"), 40);
  cache.Insert("b", Tracked(released, "b"), 40);
  // The new entry is never evicted for its own size: 580 falls to 540 and then 500 as "a" and "b"
  // go, and eviction stops there. The returned reference must stay valid through it.
  Tracked& big = cache.Insert("big", Tracked(released, "big"), 500);

  EXPECT_EQ(big.name, "big");
  EXPECT_EQ(*released, (std::vector<std::string>{"a", "b"}));
  EXPECT_EQ(cache.Size(), 1u);
  EXPECT_EQ(cache.TotalCost(), 500u);
}

TEST(LruCacheTest, InsertingAKeyAgainReplacesItsValueAndCost) {
  auto released = std::make_shared<std::vector<std::string>>();
  engine::LruCache<std::string, Tracked> cache(100);
  cache.Insert("a", Tracked(released, "old"), 60);
  // The old cost has to be taken off before the new one counts, otherwise the total would read 90
  // instead of 30.
  cache.Insert("a", Tracked(released, "new"), 30);

  EXPECT_EQ(*released, std::vector<std::string>{"old"});
  EXPECT_EQ(cache.Find("a")->name, "new");
  EXPECT_EQ(cache.Size(), 1u);
  EXPECT_EQ(cache.TotalCost(), 30u);
}

}  // namespace
