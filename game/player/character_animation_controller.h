#pragma once

#include "engine/animation/animator.h"
#include "engine/effects/particle_effect.h"
#include "engine/routines/routine.h"
#include "engine/scene/component.h"
#include "engine/scene/object.h"
#include "engine/scene/scene_object.h"
#include "game/core/game_event.h"
#include "game/core/touch_stage.h"

namespace engine::content {
class Registry;
}

namespace game {

class CameraAnimator;

// What the player sees of the character's own weapon: the body animation (running, aiming, firing, reloading),
// the muzzle flash and smoke and the laser sight, following the stages of the shooting touch.
class CharacterAnimationController : public engine::Component {
 public:
  // Raised by the character when a reload begins and ends; their listeners are authored.
  GameEvent<> ReloadingStarted;
  GameEvent<> ReloadingFinished;

  void SetRun(bool value);
  void SetAim(bool value);
  void SetFire(bool value);
  void SetReload(bool value);
  void Reload();
  void StartReload();
  void FinishReload();
  void SetActiveLaserSight(bool value);
  // Listener of the character's MakeShotFromWeapon: Began cuts a running shot effect off and aims; Ended fires
  // the effect when the touch may shoot, else returns to the running pose.
  void AimingAndShotWhenMovingSwipe(TouchStage stage);
  // Flash, smoke and "Shot" for half a second, then back to running with the weapon lowered.
  engine::Routine ShotEffect();
  // Back to the running pose with the weapon lowered, without firing.
  void DeactivateShotEffect();

 protected:
  friend void RegisterPlayerComponents(engine::content::Registry& registry);

  void Awake() override;
  void Start() override { SetRun(true); }

  engine::Ref<engine::ParticleEffect> Smoke;
  engine::Ref<engine::ParticleEffect> Shot;
  engine::Ref<engine::SceneObject> LaserSight;
  // "Run" is declared by the controller but nothing sets it.
  const int RunHash = engine::Animator::StringToHash("Run");
  const int SprintHash = engine::Animator::StringToHash("Sprint");
  const int ReloadHash = engine::Animator::StringToHash("Reload");
  const int StartReloadHash = engine::Animator::StringToHash("StartReload");
  const int FinishReloadHash = engine::Animator::StringToHash("FinishReload");
  const int AimHash = engine::Animator::StringToHash("Aim");
  const int FireHash = engine::Animator::StringToHash("Shot");
  // Looked up on this object and its children when the component is created.
  engine::Ref<engine::Animator> Animator;
  engine::Ref<game::CameraAnimator> CameraAnimator;
};

}  // namespace game
