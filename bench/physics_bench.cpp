/*
 * Times two collision queries, a raycast and a box overlap, against the same kind of randomly
 * filled world, and counts their heap allocations. The field's constructor fills the world and
 * leaves its generator running, and the benchmarks then draw their query inputs from that
 * generator before the timed loop. Inside the loop they only cycle through those prepared inputs,
 * so random number generation is not timed.
 */
#include <array>
#include <cmath>
#include <cstdint>
#include <random>
#include <vector>

#include <benchmark/benchmark.h>
#include <glm/gtc/quaternion.hpp>

#include "bench/allocation_counter.h"
#include "engine/physics/collision_world.h"

namespace {

constexpr std::uint32_t kAllLayers = 0xFFFFFFFFu;
constexpr int kColliders = 500;

// A level-sized field (120 x 10 x 120 m) of mixed, turned and scaled colliders on eight layers.
class ColliderField {
 public:
  // The constant seed makes each field start from the same generator state, so runs of one build
  // query the same colliders.
  ColliderField() : random_(20240611u) {
    for (int i = 0; i < kColliders; ++i) {
      engine::ColliderShapeDesc shape;
      // Cycles through the enum's values 0, 1 and 2, so the shapes are spread almost evenly: 167,
      // 167 and 166 of the 500.
      shape.shape = static_cast<engine::ColliderShape>(i % 3);
      shape.size = {Uniform(0.3f, 3.0f), Uniform(0.3f, 3.0f), Uniform(0.3f, 3.0f)};
      shape.radius = Uniform(0.2f, 1.0f);
      shape.height = Uniform(1.0f, 3.0f);
      const engine::ColliderId id = world_.Add(shape, i % 8);
      world_.SetPose(id, RandomPoint(), RandomRotation(), glm::vec3{Uniform(0.5f, 2.0f)});
    }
  }

  // The distribution is a throwaway and the generator holds the state, so adding, removing or
  // reordering calls changes all values drawn afterwards.
  float Uniform(float low, float high) { return std::uniform_real_distribution<float>(low, high)(random_); }
  glm::vec3 RandomPoint() {
    const float x = Uniform(-60.0f, 60.0f);
    const float y = Uniform(0.0f, 10.0f);
    const float z = Uniform(-60.0f, 60.0f);
    return {x, y, z};
  }
  glm::quat RandomRotation() {
    const float angle = Uniform(0.0f, 6.2831853f);
    // The z part is at least 0.1, so the axis can't have zero length and normalizing it never
    // divides by zero.
    const glm::vec3 axis{Uniform(-1.0f, 1.0f), Uniform(-1.0f, 1.0f), Uniform(0.1f, 1.0f)};
    return glm::angleAxis(angle, glm::normalize(axis));
  }
  // The small y range keeps most rays close to level, along the wide field. The result is not of
  // unit length: (0.5, 0.2, 0.5) measures about 0.73.
  glm::vec3 RandomDirection() {
    const float x = Uniform(-1.0f, 1.0f);
    const float y = Uniform(-0.2f, 0.2f);
    const float z = Uniform(-1.0f, 1.0f);
    return {x, y, z};
  }

  const engine::CollisionWorld& World() const { return world_; }

 private:
  std::mt19937 random_;
  engine::CollisionWorld world_;
};

struct RayQuery {
  glm::vec3 origin;
  glm::vec3 direction;
};

// One unbounded ray across the field, as a shot or the camera's target search casts it.
void BM_RaycastAmong500Colliders(benchmark::State& state) {
  ColliderField field;
  std::vector<RayQuery> rays(256);
  for (RayQuery& ray : rays) ray = {field.RandomPoint(), field.RandomDirection()};

  std::size_t next = 0;
  std::int64_t hits = 0;
  const std::size_t before = bench::AllocationCount();
  for (auto _ : state) {
    // The index wraps, so query 256 uses ray 0 again.
    const RayQuery& ray = rays[next++ % rays.size()];
    engine::RaycastHit hit;
    hits += field.World().Raycast(ray.origin, ray.direction, INFINITY, kAllLayers, hit) ? 1 : 0;
    benchmark::DoNotOptimize(hit);
  }
  const auto iterations = static_cast<double>(state.iterations());
  state.counters["allocations_per_query"] =
      benchmark::Counter(static_cast<double>(bench::AllocationCount() - before) / iterations);
  state.counters["hit_ratio"] = benchmark::Counter(static_cast<double>(hits) / iterations);
}
BENCHMARK(BM_RaycastAmong500Colliders);

// One explosion zone (a turned 6 m box) into a ten-entry buffer; also counts heap allocations,
// which must stay at zero once the world is warm.
void BM_OverlapBoxAmong500Colliders(benchmark::State& state) {
  ColliderField field;
  struct Zone {
    glm::vec3 center;
    glm::quat rotation;
  };
  std::vector<Zone> zones(256);
  for (Zone& zone : zones) zone = {field.RandomPoint(), field.RandomRotation()};
  std::array<engine::ColliderId, 10> buffer{};
  const glm::vec3 halfExtents{3.0f};

  for (const Zone& zone : zones) {  // warm the traversal scratch
    field.World().OverlapBox(zone.center, halfExtents, zone.rotation, kAllLayers, buffer);
  }
  std::size_t next = 0;
  std::int64_t found = 0;
  // Taken after the warming pass, so growth of the scratch memory there is not charged to the
  // queries.
  const std::size_t allocationsBefore = bench::AllocationCount();
  for (auto _ : state) {
    const Zone& zone = zones[next++ % zones.size()];
    found += field.World().OverlapBox(zone.center, halfExtents, zone.rotation, kAllLayers, buffer);
    benchmark::DoNotOptimize(buffer.data());
  }
  const std::size_t allocations = bench::AllocationCount() - allocationsBefore;
  const auto iterations = static_cast<double>(state.iterations());
  state.counters["allocations_per_query"] = benchmark::Counter(static_cast<double>(allocations) / iterations);
  state.counters["colliders_found"] = benchmark::Counter(static_cast<double>(found) / iterations);
}
BENCHMARK(BM_OverlapBoxAmong500Colliders);

}  // namespace
