/*
 * Prepares one game run from the command line, is asked around each frame whether the run should
 * end, and turns the outcome into an exit code. SetUp must succeed first: the frame calls use the
 * script player and the loader's load operation, which it makes near its end. BeforeFrame lets the
 * autoplay player and then the script act, while AfterFrame watches the loader scene and the time
 * limit. A failure met between frames waits in exitCode_ until Finish returns it.
 */
#include "app/game_run.h"

#include <filesystem>
#include <fstream>
#include <iostream>
#include <optional>
#include <random>
#include <sstream>
#include <vector>

#include "app/aim_targets.h"
#include "app/autoplay/autoplay_player.h"
#include "app/content_setup.h"
#include "app/game_tracer.h"
#include "app/input_script.h"
#include "app/render_quality_setting.h"
#include "app/script_player.h"
#include "app/slide_targets.h"
#include "app/trace_writer.h"
#include "engine/content/content_library.h"
#include "engine/content/scene_library.h"
#include "engine/render/screen.h"
#include "engine/services/quoted_input.h"
#include "engine/services/offline_social_sdk.h"
#include "engine/services/random.h"
#include "engine/services/settings_file.h"
#include "engine/services/settings_store.h"
#include "engine/ui/ui_raycast.h"
#include "game/core/configuration_management_settings.h"
#include "game/loading/load_handler.h"
#include "game/loading/scene_library_loading.h"

namespace app {
namespace {

// Null means the file could not be opened; a file that opens but is empty gives an empty string
// instead, which the caller goes on to parse.
std::optional<std::string> ReadFile(const std::string& path) {
  // A folder opens as a stream that reads as empty.
  std::error_code error;
  if (std::filesystem::is_directory(path, error)) return std::nullopt;
  std::ifstream in(path, std::ios::binary);
  if (!in) return std::nullopt;
  std::ostringstream text;
  text << in.rdbuf();
  return text.str();
}

}  // namespace

int FailWith(const std::string& message) {
  std::cerr << "railshot: " << message << "\n";
  return 2;
}

GameRun::GameRun(const CommandLine& commandLine)
    : commandLine_(commandLine), engine_(engine::EngineOptions{.simulatedClock = commandLine.RunsOnSimulatedClock()}) {}

// Runs before the members are destroyed, so the game's current loading and placements no longer
// point at this run's objects when those go.
GameRun::~GameRun() {
  game::SceneLoading::SetCurrent(previousLoading_);
  game::EnemyPlacements::SetCurrent(previousPlacements_);
}

// Reads and checks the arguments step by step and returns at the first failure, so a bad script or
// trace path is reported before any content is opened. The order matters further down too: several
// objects take references to, or register with, those made before them.
int GameRun::SetUp() {
  std::vector<ScriptAction> actions;
  std::optional<std::uint64_t> scriptSeed;
  if (commandLine_.script) {
    const std::optional<std::string> text = ReadFile(*commandLine_.script);
    if (!text) return FailWith("cannot read the script " + engine::QuotedInput(*commandLine_.script));
    ScriptParseResult parsed = ParseInputScript(*text);
    if (!parsed.Ok()) return FailWith("script " + engine::QuotedInput(*commandLine_.script) + " " + parsed.error);
    actions = std::move(parsed.actions);
    scriptSeed = parsed.seed;
  }
  if (commandLine_.trace) {
    try {
      trace_ = std::make_unique<TraceWriter>(*commandLine_.trace);
    } catch (const std::exception& e) {
      return FailWith(e.what());
    }
  }
  engine::Screen::SetSize(commandLine_.width, commandLine_.height);
  // Headless runs repeat exactly; played runs differ unless a seed is given (on the command line, or by the
  // script, as a recorded run's is).
  seed_ = commandLine_.seed           ? *commandLine_.seed
          : scriptSeed                ? *scriptSeed
          : commandLine_.PlaysInWindow() ? std::random_device{}()
                                         : engine::Random::kDefaultSeed;
  // A seed on the command line wins over the script's. The generator is seeded before any scene is
  // loaded, so random draws made while loading repeat as well.
  engine::Random::Global().Seed(seed_);

  RegisterAllContentTypes(registry_);
  content_ = std::make_unique<engine::content::ContentLibrary>(registry_, AssetsFolder());
  if (!content_->ManifestErrors().empty()) {
    return FailWith("the build manifest is broken: " + content_->ManifestErrors().front().ToString());
  }
  // Scene 0 is the loader and cannot be asked for: with 5 scenes in the build, 1 to 4 are
  // accepted.
  const int sceneCount = static_cast<int>(content_->Manifest().scenes.size());
  if (commandLine_.scene && (*commandLine_.scene < 1 || *commandLine_.scene >= sceneCount)) {
    return FailWith("--scene must name a scene of the build other than the loader (1 to " +
                    std::to_string(sceneCount - 1) + ")");
  }
  // Every scene from Level1 to the end of the build counts as a level. If Level1 had index 2 in a
  // build of 12 scenes, there would be 10 levels.
  const int levelCount = sceneCount - static_cast<int>(game::ScenesInBuild::Level1);
  if (commandLine_.levels && commandLine_.levels->last > levelCount) {
    return FailWith("--levels must name levels of the build (1 to " + std::to_string(levelCount) + ")");
  }
  for (int layer = 0; layer < engine::Layers::kCount; ++layer) {
    engine_.GetLayers().SetName(layer, content_->LayerNames().Name(layer));
  }

  auto socialSdk = std::make_unique<engine::OfflineSocialSdk>(commandLine_.socialSdk == CommandLine::SocialSdk::Failing
                                                                  ? engine::OfflineSocialSdk::Outcome::Fails
                                                                  : engine::OfflineSocialSdk::Outcome::Succeeds);
  // The plain pointer is taken before ownership moves to the engine; the script's callback below
  // uses it to hide and show the game.
  socialSdk_ = socialSdk.get();
  engine_.SetSocialSdk(std::move(socialSdk));

  // The store must be current before the tracer is made, because the tracer's constructor
  // registers its observer on whichever store is current then.
  engine::SettingsStore::SetCurrent(engine::SettingsStore::Open(
      commandLine_.settings ? std::filesystem::path(*commandLine_.settings) : engine::DefaultSettingsPath()));
  // Chosen before the trace starts: a device's setting, which a headless replay of the run does not make.
  // Only play keeps what was asked for; a screenshot or a benchmark leaves the player's choice alone.
  quality_ = ChooseRenderQuality(commandLine_.quality, commandLine_.PlaysInWindow());
  // Only where the game starts, as a saved game holds it: the autoplay player then taps its way there.
  if (commandLine_.levels) {
    // Levels count from 1 while scenes go by build index, so a first level of 3 is stored as
    // Level1 + 2.
    game::ConfigurationManagementSettings::SetLevel(static_cast<int>(game::ScenesInBuild::Level1) +
                                                    commandLine_.levels->first - 1);
  }
  // Made after the social SDK is set, since it registers with that too, and before any scene
  // loads, so that the components of the loader scene are already traced.
  if (trace_) tracer_ = std::make_unique<GameTracer>(*trace_, engine_, registry_);

  scenes_ = std::make_unique<engine::content::SceneLibrary>(engine_, *content_);
  loading_ = std::make_unique<game::SceneLibraryLoading>(*scenes_);
  // The earlier loading is kept for the destructor, as are the earlier placements below.
  previousLoading_ = game::SceneLoading::SetCurrent(loading_.get());

  previousPlacements_ = game::EnemyPlacements::SetCurrent(&placements_);

  // The script player reaches the game only through these callbacks and the input: they look up a
  // button's screen centre, an aim or slide target and the next aim step. A name that matches no
  // interface object gives no position.
  player_ = std::make_unique<ScriptPlayer>(
      std::move(actions), engine_.GetInput(),
      [](const std::string& name) {
        const engine::SceneObject* object = engine::FindInterfaceObject(name);
        return object ? engine::ScreenCentreOf(*object) : std::nullopt;
      },
      [this](const AimTargetName& target) { return FindAimTarget(engine_, placements_, target); },
      [](const engine::SceneObject& target) { return AimStepTowards(target); },
      [this](bool shown) { socialSdk_->SetGameShown(shown); }, FindSlideTarget, SliderTrackPoint);
  if (commandLine_.autoplay) {
    autoplay_ = std::make_unique<AutoplayPlayer>(engine_, commandLine_.levels, seed_, std::cout);
  }
  // The loader scene comes first; its loader then brings up the start screen (or the scene asked for).
  loaderLoad_ = scenes_->LoadSceneAsync(0);
  return 0;
}

float GameRun::NextFrameDelta() const { return player_->RecordedFrameDelta().value_or(kFixedFrame); }

// The autoplay player goes first, and when it ends the run the script is not applied for that
// frame. A script error is printed here and leaves exit code 2 for Finish.
bool GameRun::BeforeFrame(double realTime) {
  if (autoplay_ && autoplay_->BeforeFrame()) return true;
  switch (player_->Apply(realTime)) {
    case ScriptPlayer::Outcome::Continue:
      return false;
    case ScriptPlayer::Outcome::Quit:
      return true;
    case ScriptPlayer::Outcome::Error:
      exitCode_ = FailWith(player_->Error());
      return true;
  }
  return true;
}

// The loader block runs once, on the first call after the load operation is done, whether it
// succeeded or failed. Until then the only thing that can end the run here is the time limit.
bool GameRun::AfterFrame() {
  if (!loaderReady_ && loaderLoad_->IsDone()) {
    loaderReady_ = true;
    if (loaderLoad_->Failed()) {
      exitCode_ = FailWith("the loader scene could not be loaded (see the errors above)");
      return true;
    }
    scenes_->SetActiveScene(0);
    // The loader's first frame has not run yet: it starts the scene asked for instead of its default.
    if (commandLine_.scene) {
      if (auto loader = game::LoadHandler::Instance()) {
        loader->SceneIsDefault = static_cast<game::ScenesInBuild>(*commandLine_.scene);
      }
    }
  }
  // The slack of 1e-9 absorbs rounding in the clock: with a limit of 1 s, a game time of
  // 0.9999999995 already ends the run instead of costing one more frame. Without a limit this is
  // false.
  return commandLine_.maxSeconds && engine_.Clock().gameTime >= *commandLine_.maxSeconds - 1e-9;
}

// The hooks capture this object, so the run must outlive the loop that calls them.
engine::HeadlessRunHooks GameRun::HeadlessHooks() {
  return {[this] { return NextFrameDelta(); }, [this](double frameEnd) { return BeforeFrame(frameEnd); },
          [this] { return AfterFrame(); }};
}

// The summary is written for failed runs too. An exit code already set by a failure takes
// precedence over the autoplay player's own result.
int GameRun::Finish() {
  if (tracer_) tracer_->WriteSummary();
  if (autoplay_ && exitCode_ == 0) return autoplay_->ExitCode();
  return exitCode_;
}

}  // namespace app
