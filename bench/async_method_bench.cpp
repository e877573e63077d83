#include <benchmark/benchmark.h>

#include "allocation_counter.h"
#include "engine/routines/task.h"
#include "engine/routines/waits.h"
#include "engine/runtime/engine.h"

namespace {

constexpr float kFrame = 1.0f / 60.0f;

engine::Routine Aim() { co_await engine::NextFrame{}; }

// An enemy's attack: it aims (a routine), waits out its delay, then fires.
engine::Task<int> Attack(int& shots) {
  co_await Aim();
  co_await engine::WaitForSeconds(2 * kFrame);
  co_return ++shots;
}

// What starts it and waits for its result, as a brain does.
engine::AsyncVoid Brain(int& shots, int& fired) { fired = co_await Attack(shots); }

// One asynchronous method awaiting another that awaits a routine and a time wait, started and played to its end.
void BM_AsyncMethodAwaitingARoutineAndATimeWait(benchmark::State& state) {
  engine::Engine engine;
  int shots = 0;
  int fired = 0;
  const auto cycle = [&] {
    const int before = shots;
    Brain(shots, fired);
    while (fired == before) engine.Step(kFrame);
  };
  // Warm up: the recycled frames, the routine's slot and the scheduler's lists.
  for (int i = 0; i < 20; ++i) cycle();
  const std::size_t before = bench::AllocationCount();
  for (auto _ : state) cycle();
  state.counters["allocs_per_cycle"] =
      static_cast<double>(bench::AllocationCount() - before) / static_cast<double>(state.iterations());
}
BENCHMARK(BM_AsyncMethodAwaitingARoutineAndATimeWait)->Unit(benchmark::kMicrosecond);

}  // namespace
