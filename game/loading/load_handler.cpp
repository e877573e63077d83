#include "game/loading/load_handler.h"

#include <functional>
#include <string>
#include <utility>

#include "engine/routines/waits.h"
#include "engine/services/log.h"
#include "game/loading/scene_loading.h"
#include "game/core/required_reference.h"

namespace game {
namespace {

// The engine's loads report 0..0.9 while loading and reach 1 only when done.
constexpr float kLoadingPhaseEnd = 0.9f;

engine::WaitUntil<std::function<bool()>> UntilDone(std::shared_ptr<engine::AsyncOperation> operation) {
  return engine::WaitUntil<std::function<bool()>>([operation = std::move(operation)] { return operation->IsDone(); });
}

}  // namespace

void LoadHandler::Start() { LoadDefaultScene(); }

engine::AsyncVoid LoadHandler::LoadDefaultScene() { co_await LoadSceneAsyncNow(SceneIsDefault); }

bool LoadHandler::IsInBuild(ScenesInBuild scene) const {
  return SceneLoading::Current().HasScene(static_cast<int>(scene));
}

engine::Task<> LoadHandler::LoadSceneAsyncNow(ScenesInBuild sceneToLoad) {
  if (LoadingInProgress) co_return;
  if (!IsInBuild(sceneToLoad)) {
    // Refused before anything changes, so the scene shown so far stays playable.
    engine::Log::Error("Scene " + std::to_string(static_cast<int>(sceneToLoad)) +
                       " is not in the build; it is not loaded");
    co_return;
  }
  // The loader scene stays for the whole run, but a frame must never resume into a destroyed loader.
  const engine::Ref<LoadHandler> self(this);

  LoadingHasStarted(sceneToLoad);
  Required(MainCamera, "MainCamera").SetEnabled(true);
  co_await Required(CameraFadeOut, "CameraFadeOut").FadeIn();
  if (!self) co_return;

  if (ActiveScene != ScenesInBuild::Loader) {
    co_await UntilDone(SceneLoading::Current().UnloadSceneAsync(static_cast<int>(ActiveScene)));
    if (!self) co_return;
  }

  std::shared_ptr<engine::AsyncOperation> load = SceneLoading::Current().LoadSceneAsync(static_cast<int>(sceneToLoad));
  StartRoutine(DataAboutLoadProcess(load));
  co_await UntilDone(load);
  if (!self) co_return;

  if (load->Failed()) {
    // Nothing is announced: listeners would show a scene that is not there. The scene shown before is unloaded
    // already, so none is shown beside the loader; the screen is uncovered all the same.
    ActiveScene = ScenesInBuild::Loader;
    LoadingInProgress = false;
  } else {
    ActiveScene = sceneToLoad;
    SceneLoading::Current().SetActiveScene(static_cast<int>(ActiveScene));
    LoadComplete(ActiveScene);
  }

  co_await Required(CameraFadeOut, "CameraFadeOut").FadeOut();
  if (!self) co_return;
  Required(MainCamera, "MainCamera").SetEnabled(false);
}

engine::Routine LoadHandler::DataAboutLoadProcess(std::shared_ptr<engine::AsyncOperation> operation) {
  while (!operation->IsDone()) {
    LoadProgressHasChange.Raise(operation->Progress() / kLoadingPhaseEnd);
    co_await engine::NextFrame{};
  }
}

int LoadHandler::GetMaximumCountOfLevels() const { return static_cast<int>(ScenesInBuild::Level20); }

engine::AsyncVoid LoadHandler::ActivateFadeOutEffect() {
  const engine::Ref<game::CameraFadeOut> fade = CameraFadeOut;
  Required(fade, "CameraFadeOut").Duration = 0.0f;
  co_await Required(fade, "CameraFadeOut").FadeIn();
  Required(fade, "CameraFadeOut").Duration = 1.0f;
  co_await Required(fade, "CameraFadeOut").FadeOut();
}

}  // namespace game
