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
#include "engine/render/screen.h"
#include "engine/runtime/engine.h"
#include "engine/services/random.h"
#include "engine/services/settings_file.h"
#include "engine/services/settings_store.h"
#include "engine/ui/ui_raycast.h"
#include "game/loading/load_handler.h"
#include "game/loading/scene_library_loading.h"

namespace app {
namespace {

constexpr float kHeadlessFrame = 1.0f / 60.0f;

int Fail(const std::string& message) {
  std::cerr << "railshot: " << message << "\n";
  return 2;
}

std::optional<std::string> ReadFile(const std::string& path) {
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
  engine::Engine engine;
  std::unique_ptr<engine::content::ContentLibrary> content;
  std::unique_ptr<engine::content::SceneLibrary> scenes;
  std::unique_ptr<game::SceneLibraryLoading> loading;
};

}  // namespace

int RunValidate(const CommandLine& commandLine) {
  engine::content::Registry registry;
  RegisterAllContentTypes(registry);
  const std::filesystem::path folder =
      commandLine.validateDirectory ? std::filesystem::path(*commandLine.validateDirectory) : AssetsFolder();
  if (!std::filesystem::is_directory(folder)) return Fail("no content folder '" + folder.string() + "'");
  const std::vector<std::string> errors = engine::content::ValidateContent(registry, folder);
  for (const std::string& error : errors) std::cout << error << "\n";
  if (!errors.empty()) {
    std::cout << errors.size() << (errors.size() == 1 ? " problem" : " problems") << " in " << folder.string() << "\n";
    return 1;
  }
  std::cout << "all content files in " << folder.string() << " are sound\n";
  return 0;
}

int RunGame(const CommandLine& commandLine) {
  if (!commandLine.headless) return Fail("the windowed game is not built yet; run with --headless (see --help)");

  std::vector<ScriptAction> actions;
  if (commandLine.script) {
    const std::optional<std::string> text = ReadFile(*commandLine.script);
    if (!text) return Fail("cannot read the script '" + *commandLine.script + "'");
    ScriptParseResult parsed = ParseInputScript(*text);
    if (!parsed.Ok()) return Fail("script '" + *commandLine.script + "' " + parsed.error);
    actions = std::move(parsed.actions);
  }
  std::unique_ptr<TraceWriter> trace;
  if (commandLine.trace) {
    try {
      trace = std::make_unique<TraceWriter>(*commandLine.trace);
    } catch (const std::exception& e) {
      return Fail(e.what());
    }
  }

  engine::Screen::SetSize(commandLine.width, commandLine.height);
  engine::Random::Global().Seed(commandLine.seed ? *commandLine.seed : engine::Random::kDefaultSeed);

  Session session(commandLine.headless);
  RegisterAllContentTypes(session.registry);
  const std::filesystem::path assets = AssetsFolder();
  session.content = std::make_unique<engine::content::ContentLibrary>(session.registry, assets);
  if (!session.content->ManifestErrors().empty()) {
    return Fail("the build manifest is broken: " + session.content->ManifestErrors().front().ToString());
  }
  const int sceneCount = static_cast<int>(session.content->Manifest().scenes.size());
  if (commandLine.scene && (*commandLine.scene < 1 || *commandLine.scene >= sceneCount)) {
    return Fail("--scene must name a scene of the build other than the loader (1 to " +
                std::to_string(sceneCount - 1) + ")");
  }
  for (int layer = 0; layer < engine::Layers::kCount; ++layer) {
    session.engine.GetLayers().SetName(layer, session.content->LayerNames().Name(layer));
  }

  // The trace sees the settings store from the first write on; the settings come after it.
  engine::SettingsStore::SetCurrent(engine::SettingsStore::Open(
      commandLine.settings ? std::filesystem::path(*commandLine.settings) : engine::DefaultSettingsPath()));
  std::unique_ptr<GameTracer> tracer;
  if (trace) tracer = std::make_unique<GameTracer>(*trace, session.engine);

  session.scenes = std::make_unique<engine::content::SceneLibrary>(session.engine, *session.content);
  session.loading = std::make_unique<game::SceneLibraryLoading>(*session.scenes);
  game::SceneLoading* previousLoading = game::SceneLoading::SetCurrent(session.loading.get());

  ScriptPlayer player(std::move(actions), session.engine.GetInput(), [](const std::string& name) {
    const engine::SceneObject* object = engine::FindInterfaceObject(name);
    return object ? engine::ScreenCentreOf(*object) : std::nullopt;
  });

  // The loader scene comes first; its loader then brings up the start screen (or the scene asked for).
  const auto loaderLoad = session.scenes->LoadSceneAsync(0);
  bool loaderReady = false;
  int exitCode = 0;
  for (;;) {
    const ScriptPlayer::Outcome outcome = player.Apply(session.engine.Clock().realTime + kHeadlessFrame);
    if (outcome == ScriptPlayer::Outcome::Quit) break;
    if (outcome == ScriptPlayer::Outcome::Error) {
      exitCode = Fail(player.Error());
      break;
    }
    session.engine.Step(kHeadlessFrame);
    if (!loaderReady && loaderLoad->IsDone()) {
      loaderReady = true;
      if (loaderLoad->Failed()) {
        exitCode = Fail("the loader scene could not be loaded (see the errors above)");
        break;
      }
      session.scenes->SetActiveScene(0);
      // The loader's first frame has not run yet: it starts the scene asked for instead of its default.
      if (commandLine.scene) {
        if (auto loader = game::LoadHandler::Instance()) loader->SceneIsDefault = static_cast<game::ScenesInBuild>(*commandLine.scene);
      }
    }
    if (tracer) tracer->Watch();
    if (commandLine.maxSeconds && session.engine.Clock().gameTime >= *commandLine.maxSeconds - 1e-9) break;
  }
  if (tracer) tracer->WriteSummary();
  game::SceneLoading::SetCurrent(previousLoading);
  return exitCode;
}

}  // namespace app
