/*
 * Times one engine step over a thousand objects, each carrying one component, and counts the heap
 * allocations per step. Both benchmarks run the same template, so the setup, warm-up and counting
 * are identical and only the component type differs: an empty Update, or a routine resumed every
 * frame.
 */
#include <benchmark/benchmark.h>

#include "allocation_counter.h"
#include "engine/routines/waits.h"
#include "engine/runtime/engine.h"

namespace {

class Idle : public engine::Component {
 protected:
  void Update() override {}
};

// A component whose routine waits one frame, forever.
class Ticker : public engine::Component {
 public:
  int ticks = 0;

 protected:
  void Start() override { StartRoutine(Tick()); }

 private:
  engine::Routine Tick() {
    for (;;) {
      co_await engine::NextFrame{};
      ++ticks;
    }
  }
};

template <class T>
void RunFrames(benchmark::State& state, int components) {
  engine::Engine engine;
  for (int i = 0; i < components; ++i) engine.CreateObject("object").AddComponent<T>();
  // Warm up: Start steps, first resumptions and the lists' capacities.
  for (int i = 0; i < 10; ++i) engine.Step(1.0f / 60.0f);
  // Read after the objects exist and ten steps have run, so neither counts. The division waits
  // until the loop ends: 500 allocations over 1000 steps report 0.5.
  const std::size_t before = bench::AllocationCount();
  for (auto _ : state) engine.Step(1.0f / 60.0f);
  const double allocations = static_cast<double>(bench::AllocationCount() - before);
  state.counters["allocs_per_frame"] = allocations / static_cast<double>(state.iterations());
}

void BM_FrameWithIdleComponents(benchmark::State& state) { RunFrames<Idle>(state, 1000); }
void BM_FrameWithRoutinesResuming(benchmark::State& state) { RunFrames<Ticker>(state, 1000); }

BENCHMARK(BM_FrameWithIdleComponents)->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_FrameWithRoutinesResuming)->Unit(benchmark::kMicrosecond);

}  // namespace
