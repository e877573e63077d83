#include <algorithm>
#include <chrono>
#include <cstddef>
#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include <unistd.h>

#include <benchmark/benchmark.h>

#include "app/command_line.h"
#include "app/game_run.h"
#include "bench/allocation_counter.h"
#include "engine/routines/frame_recycler.h"
#include "engine/runtime/engine.h"
#include "engine/services/log.h"
#include "engine/scene/scene.h"
#include "game/enemies/ai_brain.h"
#include "game/enemies/missile_behaviour.h"
#include "game/enemies/range_weapon.h"
#include "game/movement/module_for_moving_through_specified_points.h"
#include "game/player/character_controller.h"

namespace {

namespace fs = std::filesystem;

// Frames measured per run: the second leg of level 1's route, to its shooting position, lasts about 2.4 s.
constexpr int kMeasuredFrames = 120;

// The touch that starts the round.
constexpr const char* kStartTheRound = "2 down 960 540\n2.1 up\n";

// Level 1 with seed 1: the character stops at its first shooting position at 6.13 s. From 6.5 s on for four
// seconds the player aims at the first guard's head and kills it at 7.9 s (hit, headshot label, blood, death),
// the patrols walk their paths, three enemies fire (7.25 s, 8.4 s, 8.5 s), the missiles fly and the muzzle
// effects play. The character keeps its lives: no missile hits it before 44.5 s.
constexpr const char* kFightAtTheFirstPosition = "2 down 960 540\n2.1 up\n6.5 aim 1.4 @1/Head\n";
constexpr double kFightStart = 6.5;
constexpr int kFightFrames = 240;

// A headless run of the real game in level 1: its loader, interface, character, route and camera.
class LevelOneRun {
 public:
  explicit LevelOneRun(const char* script)
      : folder_(fs::temp_directory_path() / ("railshot-bench-" + std::to_string(::getpid()))) {
    fs::create_directories(folder_);
    std::ofstream(folder_ / "script.txt") << script;
    commandLine_.headless = true;
    commandLine_.seed = 1;
    commandLine_.scene = 2;
    commandLine_.script = (folder_ / "script.txt").string();
    commandLine_.settings = (folder_ / "settings.db").string();
    run_ = std::make_unique<app::GameRun>(commandLine_);
    if (run_->SetUp() != 0) throw std::runtime_error("the level could not be set up");
  }
  ~LevelOneRun() {
    run_.reset();
    fs::remove_all(folder_);
  }

  // Plays frames until the game clock reaches `seconds`.
  void PlayUntil(double seconds) {
    while (Engine().Clock().gameTime < seconds) Frame();
  }
  void Frame() {
    run_->BeforeFrame(Engine().Clock().realTime + app::kFixedFrame);
    Engine().Step(app::kFixedFrame);
    run_->AfterFrame();
  }
  engine::Engine& Engine() { return run_->Engine(); }

  // Every component of type T in the level's scene, inactive ones included.
  template <class T>
  std::vector<T*> ComponentsInLevel() {
    std::vector<T*> found;
    for (engine::SceneObject* root : Engine().RootObjects(Engine().ActiveScene())) {
      for (T* component : root->GetComponentsInChildren<T>(true)) found.push_back(component);
    }
    return found;
  }
  int EnemiesAlive() {
    int alive = 0;
    for (game::AIBrain* brain : ComponentsInLevel<game::AIBrain>()) {
      if (brain->Owner().ActiveInHierarchy() && !brain->IsDead()) ++alive;
    }
    return alive;
  }

 private:
  engine::LogCapture quiet_;
  fs::path folder_;
  app::CommandLine commandLine_;
  std::unique_ptr<app::GameRun> run_;
};

// One frame of level 1 while the character walks its route: the route follower, the aiming rig's easing tween,
// the walking shake of the camera noise, the hands' animator and the interface, as the game plays them.
void BM_LevelOneWalkingFrame(benchmark::State& state) {
  LevelOneRun level(kStartTheRound);
  // The touch at 2 s started the round; past the first point the engine's lists have grown to what a walk needs.
  level.PlayUntil(3.8);
  const std::size_t before = bench::AllocationCount();
  for (auto _ : state) level.Frame();
  const auto character = game::CharacterController::Instance();
  if (!character || !character->ModuleForMovingThroughSpecifiedPoints->IsStarting) {
    state.SkipWithError("the character was not walking: the figure would not be of a walking frame");
  }
  state.counters["allocs_per_frame"] =
      static_cast<double>(bench::AllocationCount() - before) / static_cast<double>(state.iterations());
}
BENCHMARK(BM_LevelOneWalkingFrame)->Iterations(kMeasuredFrames)->Repetitions(5)->Unit(benchmark::kMicrosecond);

// The value below which `share` of the sorted `values` lie.
double Quantile(const std::vector<double>& sorted, double share) {
  const std::size_t index = static_cast<std::size_t>(share * static_cast<double>(sorted.size() - 1) + 0.5);
  return sorted[std::min(index, sorted.size() - 1)];
}

// One frame of level 1's fight at the first shooting position: enemies walking their paths and firing, missiles
// in flight, muzzle effects playing, the player aiming and killing an enemy with a headshot. Each frame is timed
// on its own, so the median and the 99th percentile of a frame's game logic are reported besides the mean.
void BM_LevelOneFightFrame(benchmark::State& state) {
  LevelOneRun level(kFightAtTheFirstPosition);
  level.PlayUntil(1.5);  // the spawner has placed the enemies
  int missilesFired = 0;
  for (game::RangeWeapon* weapon : level.ComponentsInLevel<game::RangeWeapon>()) {
    weapon->MissileCreated.Subscribe([&missilesFired](const engine::Ref<engine::SceneObject>&) { ++missilesFired; });
  }
  level.PlayUntil(kFightStart);
  const auto character = game::CharacterController::Instance();
  if (!character || character->ModuleForMovingThroughSpecifiedPoints->IsStarting) {
    state.SkipWithError("the character was not standing at its shooting position");
    return;
  }
  missilesFired = 0;  // counted in the measured frames only
  const int enemiesAliveAtStart = level.EnemiesAlive();
  std::vector<double> frameMicroseconds;
  frameMicroseconds.reserve(static_cast<std::size_t>(state.max_iterations));
  // The missile pool is filled before the round, so these are all the missiles the fight flies.
  std::vector<engine::Ref<game::MissileBehaviour>> missiles;
  for (game::MissileBehaviour* missile : level.ComponentsInLevel<game::MissileBehaviour>()) {
    missiles.emplace_back(missile);
  }
  int mostMissilesInFlight = 0;
  std::size_t allocations = 0;
  int framesAllocating = 0;
  // Coroutine frames are recycled per thread; the recycler takes a block from the heap only when more frames of
  // one size are alive at once than ever before in the process, so these come in the first repetition only.
  const std::size_t frameBlocksBefore = engine::FrameRecycler::HeapBlocksTaken();
  for (auto _ : state) {
    const std::size_t allocationsBefore = bench::AllocationCount();
    const auto start = std::chrono::steady_clock::now();
    level.Frame();
    const auto end = std::chrono::steady_clock::now();
    const std::size_t frameAllocations = bench::AllocationCount() - allocationsBefore;
    allocations += frameAllocations;
    if (frameAllocations > 0) ++framesAllocating;
    frameMicroseconds.push_back(std::chrono::duration<double, std::micro>(end - start).count());
    const auto inFlight = std::count_if(missiles.begin(), missiles.end(), [](const auto& missile) {
      return missile && missile->Owner().ActiveInHierarchy();
    });
    mostMissilesInFlight = std::max(mostMissilesInFlight, static_cast<int>(inFlight));
  }
  const int enemiesAlive = level.EnemiesAlive();
  const int enemiesKilled = enemiesAliveAtStart - enemiesAlive;
  if (enemiesAlive == 0 || missilesFired == 0 || mostMissilesInFlight == 0 || enemiesKilled == 0) {
    state.SkipWithError("no fight in the measured frames: nobody alive, nobody fired, no missile flew or no kill");
  }
  std::sort(frameMicroseconds.begin(), frameMicroseconds.end());
  state.counters["allocs_per_frame"] = static_cast<double>(allocations) / static_cast<double>(state.iterations());
  state.counters["frames_allocating"] = framesAllocating;
  state.counters["frame_blocks_grown"] =
      static_cast<double>(engine::FrameRecycler::HeapBlocksTaken() - frameBlocksBefore);
  state.counters["median_us"] = Quantile(frameMicroseconds, 0.5);
  state.counters["p99_us"] = Quantile(frameMicroseconds, 0.99);
  state.counters["enemies_alive"] = enemiesAlive;
  state.counters["enemies_killed"] = enemiesKilled;
  state.counters["missiles_fired"] = missilesFired;
  state.counters["most_missiles_in_flight"] = mostMissilesInFlight;
}
BENCHMARK(BM_LevelOneFightFrame)->Iterations(kFightFrames)->Repetitions(3)->Unit(benchmark::kMicrosecond);

}  // namespace
