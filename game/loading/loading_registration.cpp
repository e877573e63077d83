/*
 * Binds the scene loader to the names that content uses for it: first the scene enumeration, then
 * the LoadHandler component with its fields, events and operations. The strings are separate from
 * the C++ identifiers, so renaming a member leaves its content name alone, while changing a string
 * changes the name content has to use.
 */
#include "game/loading/loading_registration.h"

#include "engine/content/registry.h"
#include "game/loading/load_handler.h"
#include "game/loading/scenes_in_build.h"

namespace game {

void RegisterLoadingComponents(engine::content::Registry& registry) {
  // Names and values are paired by hand, so a scene added to ScenesInBuild needs its own entry
  // here to have a name in content.
  registry.Enum<ScenesInBuild>("ScenesInBuild",
                               {{"Loader", ScenesInBuild::Loader},   {"StartScreen", ScenesInBuild::StartScreen},
                                {"Level1", ScenesInBuild::Level1},   {"Level2", ScenesInBuild::Level2},
                                {"Level3", ScenesInBuild::Level3},   {"Level4", ScenesInBuild::Level4},
                                {"Level5", ScenesInBuild::Level5},   {"Level6", ScenesInBuild::Level6},
                                {"Level7", ScenesInBuild::Level7},   {"Level8", ScenesInBuild::Level8},
                                {"Level9", ScenesInBuild::Level9},   {"Level10", ScenesInBuild::Level10},
                                {"Level11", ScenesInBuild::Level11}, {"Level12", ScenesInBuild::Level12},
                                {"Level13", ScenesInBuild::Level13}, {"Level14", ScenesInBuild::Level14},
                                {"Level15", ScenesInBuild::Level15}, {"Level16", ScenesInBuild::Level16},
                                {"Level17", ScenesInBuild::Level17}, {"Level18", ScenesInBuild::Level18},
                                {"Level19", ScenesInBuild::Level19}, {"Level20", ScenesInBuild::Level20}});

  // Members inherited from the base classes are registered through LoadHandler as well. The camera
  // and the fade are marked required because LoadSceneAsyncNow uses both to cover the screen
  // before it unloads anything. LoadingInProgress is not registered, being state that the load
  // itself sets and clears.
  registry.Component<LoadHandler>("LoadHandler")
      .Field("_dontDestroyOnLoad", &LoadHandler::_dontDestroyOnLoad)
      .Field("ActiveScene", &LoadHandler::ActiveScene)
      .Field("MainCamera", &LoadHandler::MainCamera, engine::content::kRequired)
      .Field("CameraFadeOut", &LoadHandler::CameraFadeOut, engine::content::kRequired)
      .Field("SceneIsDefault", &LoadHandler::SceneIsDefault)
      .Event("SceneLoadingHasStarted", &LoadHandler::SceneLoadingHasStarted)
      .Event("LoadProgressHasChange", &LoadHandler::LoadProgressHasChange)
      .Event("LoadProcessComplete", &LoadHandler::LoadProcessComplete)
      .Operation("LoadSceneAsyncNow", &LoadHandler::LoadSceneAsyncNow)
      .Operation("ActivateFadeOutEffect", &LoadHandler::ActivateFadeOutEffect);
}

}  // namespace game
