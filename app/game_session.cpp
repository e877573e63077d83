#include "app/game_session.h"

#include <fstream>
#include <iostream>
#include <memory>
#include <optional>
#include <random>
#include <sstream>

#include "app/content_setup.h"
#include "app/game_tracer.h"
#include "app/input_script.h"
#include "app/script_player.h"
#include "app/trace_writer.h"
#include "engine/content/content_library.h"
#include "engine/content/scene_library.h"
#include "engine/content/validate_content.h"
#include "engine/platform/run_windowed.h"
#include "engine/render/screen.h"
#include "engine/runtime/engine.h"
#include "engine/services/quoted_input.h"
#include "engine/services/random.h"
#include "engine/services/settings_file.h"
#include "engine/services/settings_store.h"
#include "engine/ui/ui_raycast.h"
#include "game/loading/load_handler.h"
#include "game/loading/scene_library_loading.h"

namespace app {
namespace {

constexpr float kFixedFrame = 1.0f / 60.0f;

int Fail(const std::string& message) {
  std::cerr << "railshot: " << message << "\n";
  return 2;
}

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

// Everything a run needs, built in dependency order and torn down in reverse.
struct Session {
  explicit Session(bool headless) : engine(engine::EngineOptions{.simulatedClock = headless}) {}

  engine::content::Registry registry;
  // Objects made from content point into it: it outlives the engine.
  std::unique_ptr<engine::content::ContentLibrary> content;
  engine::Engine engine;
  std::unique_ptr<engine::content::SceneLibrary> scenes;
  std::unique_ptr<game::SceneLibraryLoading> loading;
};

}  // namespace

int RunValidate(const CommandLine& commandLine) {
  engine::content::Registry registry;
  RegisterAllContentTypes(registry);
  const std::filesystem::path folder =
      commandLine.validateDirectory ? std::filesystem::path(*commandLine.validateDirectory) : AssetsFolder();
  if (!std::filesystem::is_directory(folder)) return Fail("no content folder " + engine::QuotedInput(folder.string()));
  const std::vector<std::string> errors = engine::content::ValidateContent(registry, folder);
  for (const std::string& error : errors) std::cout << error << "\n";
  if (!errors.empty()) {
    std::cout << errors.size() << (errors.size() == 1 ? " problem" : " problems") << " in "
              << engine::QuotedInput(folder.string()) << "\n";
    return 1;
  }
  std::cout << "all content files in " << folder.string() << " are sound\n";
  return 0;
}

namespace {

// One run of the game: set-up in dependency order, the work between frames, and the closing summary.
class GameRun {
 public:
  explicit GameRun(const CommandLine& commandLine)
      : commandLine_(commandLine), session_(commandLine.headless) {}
  ~GameRun() { game::SceneLoading::SetCurrent(previousLoading_); }

  // 0 when ready, else the exit code (the reason is on standard error).
  int SetUp() {
    std::vector<ScriptAction> actions;
    if (commandLine_.script) {
      const std::optional<std::string> text = ReadFile(*commandLine_.script);
      if (!text) return Fail("cannot read the script " + engine::QuotedInput(*commandLine_.script));
      ScriptParseResult parsed = ParseInputScript(*text);
      if (!parsed.Ok()) return Fail("script " + engine::QuotedInput(*commandLine_.script) + " " + parsed.error);
      actions = std::move(parsed.actions);
    }
    if (commandLine_.trace) {
      try {
        trace_ = std::make_unique<TraceWriter>(*commandLine_.trace);
      } catch (const std::exception& e) {
        return Fail(e.what());
      }
    }
    engine::Screen::SetSize(commandLine_.width, commandLine_.height);
    // Headless runs repeat exactly; played runs differ unless a seed is given.
    const std::uint64_t seed = commandLine_.seed      ? *commandLine_.seed
                               : commandLine_.headless ? engine::Random::kDefaultSeed
                                                       : std::random_device{}();
    engine::Random::Global().Seed(seed);

    RegisterAllContentTypes(session_.registry);
    session_.content = std::make_unique<engine::content::ContentLibrary>(session_.registry, AssetsFolder());
    if (!session_.content->ManifestErrors().empty()) {
      return Fail("the build manifest is broken: " + session_.content->ManifestErrors().front().ToString());
    }
    const int sceneCount = static_cast<int>(session_.content->Manifest().scenes.size());
    if (commandLine_.scene && (*commandLine_.scene < 1 || *commandLine_.scene >= sceneCount)) {
      return Fail("--scene must name a scene of the build other than the loader (1 to " +
                  std::to_string(sceneCount - 1) + ")");
    }
    for (int layer = 0; layer < engine::Layers::kCount; ++layer) {
      session_.engine.GetLayers().SetName(layer, session_.content->LayerNames().Name(layer));
    }

    engine::SettingsStore::SetCurrent(engine::SettingsStore::Open(
        commandLine_.settings ? std::filesystem::path(*commandLine_.settings) : engine::DefaultSettingsPath()));
    if (trace_) tracer_ = std::make_unique<GameTracer>(*trace_, session_.engine, session_.registry);

    session_.scenes = std::make_unique<engine::content::SceneLibrary>(session_.engine, *session_.content);
    session_.loading = std::make_unique<game::SceneLibraryLoading>(*session_.scenes);
    previousLoading_ = game::SceneLoading::SetCurrent(session_.loading.get());

    player_ = std::make_unique<ScriptPlayer>(std::move(actions), session_.engine.GetInput(), [](const std::string& name) {
      const engine::SceneObject* object = engine::FindInterfaceObject(name);
      return object ? engine::ScreenCentreOf(*object) : std::nullopt;
    });
    // The loader scene comes first; its loader then brings up the start screen (or the scene asked for).
    loaderLoad_ = session_.scenes->LoadSceneAsync(0);
    return 0;
  }

  engine::Engine& Engine() { return session_.engine; }

  // Before a frame that will end at `realTime`: feeds the script. True when the run should end.
  bool BeforeFrame(double realTime) {
    switch (player_->Apply(realTime)) {
      case ScriptPlayer::Outcome::Continue:
        return false;
      case ScriptPlayer::Outcome::Quit:
        return true;
      case ScriptPlayer::Outcome::Error:
        exitCode_ = Fail(player_->Error());
        return true;
    }
    return true;
  }

  // After a frame. True when the run should end.
  bool AfterFrame() {
    if (!loaderReady_ && loaderLoad_->IsDone()) {
      loaderReady_ = true;
      if (loaderLoad_->Failed()) {
        exitCode_ = Fail("the loader scene could not be loaded (see the errors above)");
        return true;
      }
      session_.scenes->SetActiveScene(0);
      // The loader's first frame has not run yet: it starts the scene asked for instead of its default.
      if (commandLine_.scene) {
        if (auto loader = game::LoadHandler::Instance()) {
          loader->SceneIsDefault = static_cast<game::ScenesInBuild>(*commandLine_.scene);
        }
      }
    }
    return commandLine_.maxSeconds && session_.engine.Clock().gameTime >= *commandLine_.maxSeconds - 1e-9;
  }

  int Finish() {
    if (tracer_) tracer_->WriteSummary();
    return exitCode_;
  }

 private:
  const CommandLine& commandLine_;
  Session session_;
  std::unique_ptr<TraceWriter> trace_;
  std::unique_ptr<GameTracer> tracer_;
  std::unique_ptr<ScriptPlayer> player_;
  std::shared_ptr<engine::content::SceneOperation> loaderLoad_;
  game::SceneLoading* previousLoading_ = nullptr;
  bool loaderReady_ = false;
  int exitCode_ = 0;
};

}  // namespace

int RunGame(const CommandLine& commandLine) {
  GameRun run(commandLine);
  if (const int failed = run.SetUp()) return failed;
  engine::Engine& engine = run.Engine();
  if (commandLine.headless) {
    while (!run.BeforeFrame(engine.Clock().realTime + kFixedFrame)) {
      engine.Step(kFixedFrame);
      if (run.AfterFrame()) break;
    }
    return run.Finish();
  }
  engine::WindowedRunOptions options;
  options.window = {commandLine.width, commandLine.height, "Railshot"};
  // Script times are real time: the next frame is expected about one display refresh later.
  options.shouldStop = [&] { return run.AfterFrame() || run.BeforeFrame(engine.Clock().realTime + kFixedFrame); };
  if (run.BeforeFrame(kFixedFrame)) return run.Finish();
  const int windowResult = engine::RunWindowed(engine, options);
  const int exitCode = run.Finish();
  return windowResult != 0 ? 2 : exitCode;
}

}  // namespace app
