/*
 * Times one advance of a tweener that holds a thousand running vector tweens, and reports
 * throughput in tweens.
 */
#include <vector>

#include <benchmark/benchmark.h>
#include <glm/vec3.hpp>

#include "engine/tween/tweener.h"

namespace {

// One frame of 1,000 live position tweens, the order of a busy level's worth.
void BM_TweenerAdvanceThousandTweens(benchmark::State& state) {
  engine::Tweener tweener;
  std::vector<glm::vec3> positions(1000);
  for (glm::vec3& position : positions) {
    // The lambdas keep references into the vector, which must not be resized while they live. At
    // 1/60 per step, a length of 1e6 takes about sixty million steps.
    tweener.Vec3To(
        {&position}, [&position] { return position; }, [&position](glm::vec3 v) { position = v; },
        glm::vec3(1, 2, 3), 1e6f);
  }
  for (auto _ : state) {
    tweener.Advance(1.0f / 60.0f);
    benchmark::DoNotOptimize(positions.data());
  }
  state.SetItemsProcessed(state.iterations() * static_cast<int64_t>(positions.size()));
}
BENCHMARK(BM_TweenerAdvanceThousandTweens);

}  // namespace
