#pragma once

#include "engine/render/camera.h"
#include "engine/runtime/engine.h"
#include "engine/scene/scene.h"
#include "game/battle/battle_settings.h"
#include "game/camera/camera_fade_out.h"
#include "game/loading/load_handler.h"
#include "game/player/character_controller.h"
#include "game/player/input_controller.h"
#include "game/player/input_trigger.h"
#include "game/ui/gui_controller.h"
#include "game/ui/progress_bar_animator.h"
#include "game/ui/ui_animation_controller.h"

namespace testing_support {

// The managers of the loader scene, built in code with every interface object the GUI controller's operations
// touch. The GUI comes first, so that its set-up hears the loader's first load.
struct LoaderScene {
  game::GuiController* gui = nullptr;
  game::UIAnimationController* animations = nullptr;
  game::InputController* input = nullptr;
  game::InputTrigger* trigger = nullptr;
  game::ProgressBarAnimator* accuracyBar = nullptr;
  game::LoadHandler* loader = nullptr;
  game::CameraFadeOut* fade = nullptr;
  engine::Camera* camera = nullptr;
};

// In `scene`. A loader that does not start keeps its fields and operations but loads no default scene.
LoaderScene BuildLoaderScene(engine::Engine& engine, engine::Scene& scene, bool loaderStarts = true);

// The managers of a level that the round needs.
struct LevelScene {
  game::BattleSettings* battle = nullptr;
  game::CharacterController* character = nullptr;
};

LevelScene BuildLevelScene(engine::Engine& engine, engine::Scene& scene);

}  // namespace testing_support
