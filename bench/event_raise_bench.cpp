#include <benchmark/benchmark.h>

#include "allocation_counter.h"
#include "engine/scene/event_listeners.h"

namespace {

// A counter event with `state.range(0)` code listeners and nobody observing it: the raise every frame of play
// makes.
void BM_RaiseUnobserved(benchmark::State& state) {
  engine::EventListeners<const int&> event;
  int heard = 0;
  for (int i = 0; i < state.range(0); ++i) event.Subscribe([&heard](const int& value) { heard += value; });
  event.Raise(0);  // builds the listener cache
  const std::size_t before = bench::AllocationCount();
  for (auto _ : state) {
    event.Raise(1);
    benchmark::DoNotOptimize(heard);
  }
  state.counters["allocs_per_raise"] =
      static_cast<double>(bench::AllocationCount() - before) / static_cast<double>(state.iterations());
}
BENCHMARK(BM_RaiseUnobserved)->Arg(0)->Arg(1)->Arg(4);

}  // namespace
