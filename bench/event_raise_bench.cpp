#include <benchmark/benchmark.h>

#include "allocation_counter.h"
#include "engine/runtime/engine.h"
#include "engine/scene/event_listeners.h"
#include "engine/scene/event_observation.h"

namespace {

void CountAllocations(benchmark::State& state, std::size_t before) {
  state.counters["allocs_per_raise"] =
      static_cast<double>(bench::AllocationCount() - before) / static_cast<double>(state.iterations());
}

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
  CountAllocations(state, before);
}
BENCHMARK(BM_RaiseUnobserved)->Arg(0)->Arg(1)->Arg(4);

class Source : public engine::Component {};

class CountingObserver final : public engine::EventObserver {
 public:
  void OnRaise(const engine::ObservedRaise& raise) override { heard += raise.ValueAs<int>(); }
  int heard = 0;
};

// The same with an observer tapped to it, as while a trace is written (the observer itself does nothing here).
void BM_RaiseObserved(benchmark::State& state) {
  engine::Engine engine;
  const Source& source = *engine.CreateObject("source").AddComponent<Source>();
  engine::EventListeners<const int&> event;
  int heard = 0;
  for (int i = 0; i < state.range(0); ++i) event.Subscribe([&heard](const int& value) { heard += value; });
  CountingObserver observer;
  const engine::EventTap tap(event, source, "Source", "Counted", observer);
  event.Raise(0);
  const std::size_t before = bench::AllocationCount();
  for (auto _ : state) {
    event.Raise(1);
    benchmark::DoNotOptimize(heard);
    benchmark::DoNotOptimize(observer.heard);
  }
  CountAllocations(state, before);
}
BENCHMARK(BM_RaiseObserved)->Arg(0)->Arg(1)->Arg(4);

}  // namespace
