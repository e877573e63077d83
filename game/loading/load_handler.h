#pragma once

#include <memory>

#include "engine/render/camera.h"
#include "engine/routines/routine.h"
#include "engine/routines/task.h"
#include "engine/runtime/async_operation.h"
#include "engine/scene/object.h"
#include "game/camera/camera_fade_out.h"
#include "game/loading/load_handler_behaviour.h"

namespace game {

// Switches the scene shown beside the loader scene: covers the screen, unloads the old scene, loads the new one
// additively, makes it active, announces it and uncovers the screen. Loads the default scene at start-up.
class LoadHandler : public LoadHandlerBehaviour {
 public:
  engine::Ref<engine::Camera> MainCamera;
  engine::Ref<game::CameraFadeOut> CameraFadeOut;
  ScenesInBuild SceneIsDefault = ScenesInBuild::StartScreen;

  // Completes when the new scene shows again; at once, without loading, while another load runs or (with an
  // error line) when the build has no such scene. A load that fails is not announced.
  engine::Task<> LoadSceneAsyncNow(ScenesInBuild sceneToLoad);
  // Whether the build has this scene.
  bool IsInBuild(ScenesInBuild scene) const;
  ScenesInBuild GetActiveScene() const { return ActiveScene; }
  // The largest build index, that of the last level.
  int GetMaximumCountOfLevels() const;
  // Shows the cover at once, then fades it away over one second.
  engine::AsyncVoid ActivateFadeOutEffect();
  // Reports the operation's progress once per frame until it is done, stretched from 0..0.9 onto 0..1.
  engine::Routine DataAboutLoadProcess(std::shared_ptr<engine::AsyncOperation> operation);

 protected:
  void Start() override;

 private:
  engine::AsyncVoid LoadDefaultScene();
};

}  // namespace game
