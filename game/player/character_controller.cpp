/*
 * Turns touch stages into aiming and shots, and takes the character through walking, standing and
 * the end of the round. Start wires the events; from then on the battle settings, the input
 * controller and the route follower call the handlers. SetControllerMode reaches OnMoving or
 * OnShootingPosition through an event, and these switch the permission to shoot, the axis locks
 * and the camera shake. A release fires if the gameplay layer, the permission, ShotDelayIsPassed
 * and Recharge agree; the last bullet starts Reloading, which withholds the permission meanwhile.
 */
#include "game/player/character_controller.h"

#include <string>

#include "engine/routines/waits.h"
#include "engine/services/log.h"
#include "game/battle/battle_settings.h"
#include "game/battle/hit_controller.h"
#include "game/camera/camera_animator.h"
#include "game/core/required_reference.h"
#include "game/movement/module_for_moving_through_specified_points.h"
#include "game/player/character_animation_controller.h"
#include "game/player/input_controller.h"
#include "game/player/rotating_the_object_when_touch.h"
#include "game/audio/sound_controller.h"
#include "game/ui/gui_controller.h"

namespace game {
namespace {

constexpr int kFullMagazine = 6;
// Seconds a finger must stay down before its release can fire: letting go after 0.6 s spends no
// bullet.
constexpr float kMinimumAimingTime = 1.0f;

GuiController& Gui() { return Required(GuiController::Instance(), "GuiController"); }
BattleSettings& Battle() { return Required(BattleSettings::Instance(), "BattleSettings"); }

}  // namespace

void CharacterController::Start() {
  CharacterControllerBehaviour::Start();
  MakeShotFromWeapon.Subscribe(&Required(AnimationController, "AnimationController"),
                               &CharacterAnimationController::AimingAndShotWhenMovingSwipe);
  MakeShotFromWeapon.Subscribe(&Required(CameraAnimator, "CameraAnimator"), &CameraAnimator::OnAiming);
  InputController& input = Required(InputController::Instance(), "InputController");
  BattleSettings& battle = Battle();
  battle.EnemyWasKilled.Subscribe(&input, &InputControllerBehaviour::Vibrate);
  input.TouchStatusHasChanged.Subscribe(this, &CharacterController::TakeShot);
  battle.RoundHasStarted.Subscribe(this, &CharacterController::OnRoundStart);
  battle.RoundIsFinished.Subscribe(this, &CharacterController::OnRoundFinished);
  battle.RoundFailed.Subscribe(this, &CharacterController::OnRoundFailed);
  battle.NumberHeadshotsHasChanged.Subscribe(
      [](int count) { Required(Gui().TextCountHeadshots, "TextCountHeadshots").text = std::to_string(count); }, this);
  battle.SpentBulletsHasChanged.Subscribe(
      [](int count) { Required(Gui().TextCountSpentBullets, "TextCountSpentBullets").text = std::to_string(count); },
      this);
  NumberOfBulletsHasChanged.Subscribe(
      [](int count) {
        Required(Gui().InformationAboutNumberOfBullets, "InformationAboutNumberOfBullets").text = std::to_string(count);
      },
      this);
  Route().RouteEnded.Subscribe(this, &CharacterController::OnRouteEnded);
  GuiController& gui = Gui();
  gui.CharacterController = this;
  gui.UpdateInformationAboutCurrentRound();
  gui.AutosightSettingsHaveChanged.Subscribe([this](int value) { Rig().AutoaimMode = value != 0; }, this);
  gui.SensitivityHasChanged.Subscribe([this](float value) { Rig().Sensitivity = value; }, this);
  // Comes after the subscription to NumberOfBulletsHasChanged above, so that the counter on screen
  // receives the 6.
  SetBullets(kFullMagazine);
  AssignPossibilityShot(false);
  Rig().IsActive = false;
}

// Began clears both flags and restarts the timer, Ended may fire, and other stages are just passed
// on to the listeners. With 6 bullets, a touch held for 1.4 s leaves 5, since the timer set
// ShotDelayIsPassed at 1.0 s.
void CharacterController::TakeShot(TouchStage stage) {
  if (!CheckActualLayer()) return;
  if (!PossibilityShot()) return;
  // Remembered before the raise: a shot made with the last bullet starts the reload.
  const int bulletsBeforeTheShot = Bullets();
  MakeShotFromWeapon.Raise(stage);
  if (stage == TouchStage::Began) {
    ShotDelayIsPassed = false;
    Recharge = false;
    DelayBetweenShots(kMinimumAimingTime);
    return;
  }
  if (stage == TouchStage::Ended && ShotDelayIsPassed && !Recharge) {
    BulletLossWhenFired();
    // A level without hit registration still spends the bullet and reloads; the missing manager is an error line.
    if (const engine::Ref<HitController> hits = HitController::Instance()) {
      hits->CheckBulletHitsTarget();
    } else {
      engine::Log::Error("the level has no HitController: the shot hits nothing", "HitController");
    }
    // Below 2 means that no bullet is left after this shot: 2 leaves 1 and no reload follows, 1
    // leaves 0 and the reload starts.
    if (bulletsBeforeTheShot < 2) StartRoutine(Reloading(WeaponReloadSpeed));
  }
}

void CharacterController::BulletLossWhenFired() {
  CharacterControllerBehaviour::BulletLossWhenFired();
  BattleSettings& battle = Battle();
  battle.SetSpentBullets(battle.SpentBullets() + 1.0f);
}

// Called through ControllerModeHasChanged, also when the mode is set to the value it already has,
// so setting Moving twice runs OnMoving twice.
void CharacterController::OnControllerModeChanged(ControllerModeEnum mode) {
  switch (mode) {
    case ControllerModeEnum::Moving:
      OnMoving();
      break;
    case ControllerModeEnum::OnShootingPosition:
      OnShootingPosition();
      break;
  }
}

void CharacterController::OnShootingPosition() {
  // Applied only once the route follower has stopped.
  SetPossibilityShot(true);
  // The other values only add locks, so UnlockAll is what gives vertical aiming back after a walk.
  Rig().SetAxisLocking(AxisLocking::UnlockAll);
  Shaker().CameraReset();
}

void CharacterController::OnMoving() {
  SetPossibilityShot(false);
  // ShotDelayIsPassed may still be true for a finger held since before the walk; this flag keeps
  // its release from firing on arrival. The next accepted Began clears it.
  Recharge = true;
  Route().StartMovingThroughPoints();
  // Vertical finger movement is ignored while walking; the horizontal lock is left as it was.
  Rig().SetAxisLocking(AxisLocking::yAxisLock);
  Shaker().ShakeCamera();
}

// The mode change must stay last: OnMoving withdraws the permission, and an assignment after it
// would allow shots during the walk.
void CharacterController::OnRoundStart() {
  AssignPossibilityShot(true);
  Rig().IsActive = true;
  // Sets off along the route, which takes the permission away again: the touch that started the round never fires.
  SetControllerMode(ControllerModeEnum::Moving);
}

// Starts the route directly instead of through SetControllerMode, so this walk brings no mode
// event, no camera shake and no new axis lock.
void CharacterController::OnRoundFinished() {
  AssignPossibilityShot(false);
  Rig().IsActive = false;
  // Walks on over the rest of the route; its end shows the finish panel.
  Route().StartMovingThroughPoints();
}

void CharacterController::OnRoundFailed() {
  AssignPossibilityShot(false);
  Rig().IsActive = false;
  Route().StopMoving();
  Gui().ShowFinishPanel(true);
}

void CharacterController::OnRouteEnded() { Gui().ShowFinishPanel(true); }

// Only raises the event; OnTakingDamage, subscribed in the base Start, takes the life.
void CharacterController::TakeDamage() { PlayerTookDamage.Raise(); }

engine::Routine CharacterController::Reloading(int weaponReloadSpeed) {
  SetPossibilityShot(false);
  StartRoutine(Gui().ShowProgressOfReloadWeapon());
  Required(SoundController::Instance(), "SoundController").PlaySoundOfReloading();
  Required(CameraAnimator, "CameraAnimator").ReturnWeaponToReloadingPosition();
  Animation().StartReload();
  Animation().ReloadingStarted.Raise();
  co_await engine::WaitForSeconds(static_cast<float>(weaponReloadSpeed));
  Animation().FinishReload();
  Animation().ReloadingFinished.Raise();
  SetBullets(kFullMagazine);
  // The touch held through the reload began while shooting was refused: its release must not fire.
  Recharge = true;
  // SetPossibilityShot still refuses if the character is walking by now; OnShootingPosition then
  // gives the permission on arrival.
  if (CheckActualLayer()) SetPossibilityShot(true);
}

RotatingTheObjectWhenTouch& CharacterController::Rig() const {
  return Required(RotationController, "RotationController");
}

CharacterAnimationController& CharacterController::Animation() const {
  return Required(AnimationController, "AnimationController");
}

CameraShaker& CharacterController::Shaker() const {
  return Required(Required(CameraAnimator, "CameraAnimator").CameraShaker, "CameraShaker");
}

}  // namespace game
