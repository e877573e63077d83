#pragma once

#include <cstdint>
#include <memory>
#include <string>

#include "app/command_line.h"
#include "engine/backends/headless/run_headless.h"
#include "engine/content/registry.h"
#include "engine/runtime/engine.h"
#include "game/core/enemy_placements.h"

namespace engine::content {
class ContentLibrary;
class SceneLibrary;
class SceneOperation;
}  // namespace engine::content

namespace engine {
class OfflineSocialSdk;
}

namespace game {
class SceneLibraryLoading;
class SceneLoading;
}  // namespace game

namespace app {

class AutoplayPlayer;
class GameTracer;
class ScriptPlayer;
class TraceWriter;

// The frame delta of headless runs.
inline constexpr float kFixedFrame = 1.0f / 60.0f;

// Writes "railshot: MESSAGE" on standard error and returns 2, the exit code for bad arguments or files.
int FailWith(const std::string& message);

// One run of the game as the command line asks: set-up in dependency order, the work between frames, and the
// closing summary. The caller drives the frames (headless, windowed, or a benchmark).
class GameRun {
 public:
  explicit GameRun(const CommandLine& commandLine);
  ~GameRun();
  GameRun(const GameRun&) = delete;
  GameRun& operator=(const GameRun&) = delete;

  // 0 when ready, else the exit code (the reason is on standard error).
  int SetUp();

  engine::Engine& Engine() { return engine_; }
  // The seed the run's random generator started from (known after SetUp).
  std::uint64_t Seed() const { return seed_; }
  // The enemies the spawner placed, by placement id.
  const game::EnemyPlacements& Placements() const { return placements_; }
  // The script the run plays (known after SetUp; empty without --script).
  const ScriptPlayer& Script() const { return *player_; }
  // The quality the run draws at, as asked for or stored (known after SetUp).
  engine::RenderQuality Quality() const { return quality_; }
  // Whether the first scene (the loader) is loaded and showing.
  bool SceneShown() const { return loaderReady_; }
  // The delta of the frame about to run: a recorded script's own, else the fixed one of headless runs.
  float NextFrameDelta() const;

  // Before a frame that will end at `realTime`: feeds the script, or lets the autoplay player act. True when the
  // run should end.
  bool BeforeFrame(double realTime);
  // After a frame. True when the run should end.
  bool AfterFrame();
  // The hooks of a headless loop that plays this run: its frame deltas, BeforeFrame and AfterFrame.
  engine::HeadlessRunHooks HeadlessHooks();
  // Writes the trace's summary; the run's exit code (an autoplay's: 0 only when it won every level).
  int Finish();

 private:
  const CommandLine& commandLine_;
  // Built in dependency order and torn down in reverse. Objects made from content point into the library: it
  // outlives the engine.
  engine::content::Registry registry_;
  std::unique_ptr<engine::content::ContentLibrary> content_;
  // Filled by the spawner while the run lasts; holds references only.
  game::EnemyPlacements placements_;
  engine::Engine engine_;
  // Owned by the engine; the script hides and shows the game through it.
  engine::OfflineSocialSdk* socialSdk_ = nullptr;
  std::unique_ptr<engine::content::SceneLibrary> scenes_;
  std::unique_ptr<game::SceneLibraryLoading> loading_;
  std::unique_ptr<TraceWriter> trace_;
  std::unique_ptr<GameTracer> tracer_;
  std::unique_ptr<ScriptPlayer> player_;
  std::unique_ptr<AutoplayPlayer> autoplay_;
  std::shared_ptr<engine::content::SceneOperation> loaderLoad_;
  game::SceneLoading* previousLoading_ = nullptr;
  game::EnemyPlacements* previousPlacements_ = nullptr;
  bool loaderReady_ = false;
  std::uint64_t seed_ = 0;
  engine::RenderQuality quality_ = engine::RenderQuality::High;
  int exitCode_ = 0;
};

}  // namespace app
