#pragma once

#include <memory>

#include "engine/animation/animator.h"
#include "engine/animation/animator_controller.h"
#include "engine/effects/particle_effect.h"
#include "engine/render/camera.h"
#include "engine/render/camera_noise.h"
#include "engine/render/virtual_camera.h"
#include "engine/runtime/engine.h"
#include "engine/scene/scene.h"
#include "game/battle/battle_settings.h"
#include "game/battle/hit_controller.h"
#include "game/camera/camera_animator.h"
#include "game/camera/camera_shaker.h"
#include "game/camera/camera_fade_out.h"
#include "game/loading/load_handler.h"
#include "game/movement/module_for_moving_through_specified_points.h"
#include "game/player/character_animation_controller.h"
#include "game/player/character_controller.h"
#include "game/player/rotating_the_object_when_touch.h"
#include "game/player/input_controller.h"
#include "game/player/input_trigger.h"
#include "game/audio/sound_controller.h"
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

// The managers of a level that the round needs, and the player's character with everything its set-up uses:
//
//   Character           CharacterController, CharacterAnimationController, its route follower, an Animator that
//   |                   declares the character's parameters
//   +- CameraRig        CameraAnimator, the aiming rig, CameraShaker
//      +- VirtualCamera VirtualCamera (field of view 60), CameraNoise, HitController (no layer: every shot misses)
//      +- Hands         at rest at (0.3, -0.25, 0.5)
//         +- Muzzle     the flash
//         +- Smoke
//         +- LaserSight (hidden)
//   Sound               SoundController, made after the character, whose set-up it hears
//   +- Music, Shot, Reloading   an AudioSource each, with a clip of a second
//
// The route is empty: a test appends its points to the follower before the first frame. The follower holds no
// aiming rig, so walking does not turn the aim.
struct LevelScene {
  game::BattleSettings* battle = nullptr;
  game::CharacterController* character = nullptr;
  game::CharacterAnimationController* animation = nullptr;
  game::ModuleForMovingThroughSpecifiedPoints* follower = nullptr;
  engine::Animator* animator = nullptr;
  game::CameraAnimator* cameraAnimator = nullptr;
  game::RotatingTheObjectWhenTouch* rig = nullptr;
  game::CameraShaker* shaker = nullptr;
  engine::VirtualCamera* virtualCamera = nullptr;
  engine::CameraNoise* noise = nullptr;
  game::HitController* hits = nullptr;
  engine::SceneObject* hands = nullptr;
  engine::ParticleEffect* flash = nullptr;
  engine::ParticleEffect* smoke = nullptr;
  engine::SceneObject* laserSight = nullptr;
  game::SoundController* sound = nullptr;
  engine::AudioSource* music = nullptr;
  engine::AudioSource* shotSound = nullptr;
  engine::AudioSource* reloadingSound = nullptr;
};

// The parameters the character's animation controller declares, in a single state.
std::shared_ptr<const engine::AnimatorController> CharacterAnimatorController();

LevelScene BuildLevelScene(engine::Engine& engine, engine::Scene& scene);

}  // namespace testing_support
