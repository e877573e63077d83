#include "app/autoplay/autoplay_player.h"

#include <cmath>
#include <numbers>
#include <ostream>

#include <glm/geometric.hpp>

#include "app/aim_targets.h"
#include "engine/input/input.h"
#include "engine/render/camera.h"
#include "engine/render/screen.h"
#include "engine/runtime/engine.h"
#include "engine/scene/object_paths.h"
#include "engine/ui/ui_raycast.h"
#include "game/battle/battle_settings.h"
#include "game/loading/load_handler.h"
#include "game/movement/module_for_moving_through_specified_points.h"
#include "game/player/character_controller.h"
#include "game/ui/gui_controller.h"

namespace app {
namespace {

using ControllerMode = game::CharacterControllerBehaviour::ControllerModeEnum;
using UILayers = game::GuiController::UILayers;

// A player's pauses, in game seconds: before a tap on the interface, before the first shot at a position, and
// between one shot and the next touch.
constexpr double kTapPause = 0.6;
constexpr double kReactionLow = 0.25;
constexpr double kReactionHigh = 0.6;
// How long past the aiming time a shot is held on its target.
constexpr double kExtraHoldLow = 0.1;
constexpr double kExtraHoldHigh = 0.45;
// A look at an enemy not yet in clear view lifts before the game's aiming time (a second) has passed: no shot.
constexpr double kLookHold = 0.75;
// An aim that has not settled on its target by then is given up, and the target passed over for a while; so is
// one whose drag no longer turns the view (the aim is at its limit) for kStuckFrames frames.
constexpr double kGiveUpHold = 4.0;
constexpr double kPassOver = 8.0;
constexpr int kStuckFrames = 8;
constexpr double kStuckAfter = 0.3;  // the first moments of a drag, while the view starts to follow
constexpr float kStillCosine = 0.9999999f;
// With nothing to shoot at or look for, the next look at the screen.
constexpr double kLookAgain = 0.1;
// How much nearer an enemy off screen must be than the target seen to be looked for first.
constexpr float kNearerAside = 5.0f;
// A finger follows the target smoothly: each frame it covers this share of the way left, since the view eases after
// it and a full step each frame would overshoot.
constexpr float kDragShare = 0.4f;
// Settled: the aim point within this share of the screen height of the shot ray.
constexpr float kSettled = 0.004f;
// The aiming error: the aim point off by up to this angle in a random direction, and the head gone for when it is
// in clear view at most this far away, that often.
constexpr float kAimErrorDegrees = 0.55f;
constexpr float kHeadshotRange = 18.0f;
constexpr double kHeadshotChance = 0.5;

int LevelNumber(game::ScenesInBuild scene) {
  return static_cast<int>(scene) - static_cast<int>(game::ScenesInBuild::Level1) + 1;
}

// A point of the screen with no interface under it, for a tap that means "the game", not a control.
std::optional<glm::vec2> EmptyScreenPoint() {
  const glm::vec2 size(engine::Screen::Width(), engine::Screen::Height());
  for (const glm::vec2 share : {glm::vec2(0.5f, 0.5f), glm::vec2(0.5f, 0.35f), glm::vec2(0.5f, 0.65f),
                                glm::vec2(0.3f, 0.5f), glm::vec2(0.7f, 0.5f)}) {
    if (!engine::TopmostGraphicAt(size * share)) return size * share;
  }
  return std::nullopt;
}

bool IsLive(const engine::SceneObject& object) { return IsLiveEnemy(object) || IsLiveBarrel(object); }

}  // namespace

AutoplayPlayer::AutoplayPlayer(engine::Engine& engine, std::optional<LevelRange> levels, std::uint64_t seed,
                               std::ostream& out)
    : engine_(engine), levels_(levels), out_(out), dice_(seed), finger_(engine.GetInput()) {}

double AutoplayPlayer::Now() const { return engine_.Clock().gameTime; }

glm::vec3 AutoplayPlayer::Facing() const {
  const engine::Ref<game::CharacterController> character = game::CharacterController::Instance();
  return character ? character->GetTransform().Forward() : glm::vec3(0.0f, 0.0f, 1.0f);
}

void AutoplayPlayer::Tap(glm::vec2 point) {
  engine_.GetInput().PressFinger(0, point);
  releaseTap_ = true;
}

bool AutoplayPlayer::BeforeFrame() {
  if (course_.Over()) return true;
  if (releaseTap_) {
    engine_.GetInput().ReleaseFinger(0);
    releaseTap_ = false;
    return false;
  }
  if (checkShot_) {
    checkShot_ = false;
    const engine::Ref<game::BattleSettings> battle = game::BattleSettings::Instance();
    if (battle && (battle->Enemies() < enemiesBefore_ || targets_.LiveBarrels() < barrelsBefore_)) ++hits_;
  }
  const engine::Ref<game::LoadHandler> loader = game::LoadHandler::Instance();
  if (!loader || loader->LoadingInProgress) return false;
  if (loader->ActiveScene == game::ScenesInBuild::StartScreen) {
    OnStartScreen();
  } else if (loader->ActiveScene >= game::ScenesInBuild::Level1) {
    InLevel();
  }
  return course_.Over();
}

void AutoplayPlayer::OnStartScreen() {
  const engine::Ref<game::GuiController> gui = game::GuiController::Instance();
  if (!gui || gui->CurrentActiveUILayer() != UILayers::MainLayer) return;
  if (waitUntil_ == 0.0) waitUntil_ = Now() + kTapPause;
  if (Now() < waitUntil_) return;
  if (const std::optional<glm::vec2> point = EmptyScreenPoint()) {
    Tap(*point);
    waitUntil_ = Now() + kTapPause;
  }
}

void AutoplayPlayer::InLevel() {
  const engine::Ref<game::LoadHandler> loader = game::LoadHandler::Instance();
  const engine::Ref<game::BattleSettings> battle = game::BattleSettings::Instance();
  const engine::Ref<game::GuiController> gui = game::GuiController::Instance();
  const engine::Ref<game::CharacterController> character = game::CharacterController::Instance();
  if (!battle || !gui || !character) return;
  if (battle_ != battle) {
    // A level has been loaded: the next level, or the same one again after a defeat.
    level_ = LevelNumber(loader->ActiveScene);
    attempt_ = course_.Begin(level_);
    battle_ = battle;
    shownAt_ = Now();
    waitUntil_ = Now() + kTapPause;
    roundTapped_ = roundStarted_ = roundOver_ = false;
    aiming_ = looking_ = couldShoot_ = checkShot_ = false;
    hits_ = 0;
    passedOver_.clear();
  }
  if (roundOver_) {
    if (!gui->FinishPanel || !gui->FinishPanel->ActiveInHierarchy() || Now() < waitUntil_) return;
    const engine::SceneObject* control = engine::FindInterfaceObject("ContinueButton");
    const std::optional<glm::vec2> centre = control ? engine::ScreenCentreOf(*control) : std::nullopt;
    if (centre) Tap(*centre);
    return;
  }
  if (Now() - shownAt_ > kTryTimeLimit) {
    if (finger_.Down()) Lift();
    EndTry(LevelTry::Result::TimedOut);
    return;
  }
  if (battle->BattleStatus != game::BattleStatus::InProgress) {
    if (finger_.Down()) Lift();
    EndTry(battle->BattleStatus == game::BattleStatus::Victory ? LevelTry::Result::Won : LevelTry::Result::Lost);
    return;
  }
  if (!battle->RoundIsStarted) {
    if (roundTapped_ || gui->CurrentActiveUILayer() != UILayers::GameplayLayer || Now() < waitUntil_) return;
    if (const std::optional<glm::vec2> point = EmptyScreenPoint()) {
      Tap(*point);
      roundTapped_ = true;
    }
    return;
  }
  if (!roundStarted_) {
    roundStarted_ = true;
    roundStart_ = Now();
  }
  Fight();
}

void AutoplayPlayer::EndTry(LevelTry::Result result) {
  const engine::Ref<game::CharacterController> character = game::CharacterController::Instance();
  LevelTry ended;
  ended.level = level_;
  ended.attempt = attempt_;
  ended.result = result;
  ended.seconds = Now() - (roundStarted_ ? roundStart_ : shownAt_);
  ended.shots = battle_ ? static_cast<int>(battle_->SpentBullets()) : 0;
  ended.hits = hits_;
  ended.livesLeft = character ? character->Lives() : 0;
  out_ << DescribeLevelTry(ended) << std::endl;
  roundOver_ = true;
  aiming_ = false;
  waitUntil_ = Now() + kTapPause;
  course_.End(result, levels_ ? levels_->last
                              : LevelNumber(static_cast<game::ScenesInBuild>(
                                    game::LoadHandler::Instance()->GetMaximumCountOfLevels())));
}

void AutoplayPlayer::Fight() {
  const engine::Ref<game::CharacterController> character = game::CharacterController::Instance();
  const engine::Ref<game::GuiController> gui = game::GuiController::Instance();
  const auto& route = character->ModuleForMovingThroughSpecifiedPoints;
  const bool canShoot = character->ControllerMode() == ControllerMode::OnShootingPosition &&
                        character->PossibilityShot() && character->Bullets() > 0 && !(route && route->IsStarting) &&
                        gui->CurrentActiveUILayer() == UILayers::GameplayLayer;
  if (aiming_) {
    if (character->ControllerMode() == ControllerMode::Moving) {
      // Sent on while aiming: the touch can no longer fire.
      Lift();
      return;
    }
    StepAim();
    return;
  }
  if (character->ControllerMode() == ControllerMode::Moving) passedOver_.clear();
  if (!canShoot) {
    couldShoot_ = false;
    return;
  }
  if (!couldShoot_) {
    // The permission is back (at a new position, after a kill or a reload): a player takes a moment to react.
    couldShoot_ = true;
    waitUntil_ = std::max(waitUntil_, Now() + dice_.Between(kReactionLow, kReactionHigh));
  }
  if (Now() < waitUntil_) return;
  if (Now() >= passOverEnds_) passedOver_.clear();
  targets_.Look(engine_, Facing(), passedOver_);
  const ScreenTarget* chosen = ChooseTarget(targets_.Seen());
  const engine::Ref<engine::SceneObject> unseen = targets_.NearestUnseenEnemy();
  // An indicator showing an enemy much nearer than anything seen: the nearer threat is looked for first.
  const bool nearerAside =
      unseen && targets_.UnseenIsOffScreen() && chosen && targets_.UnseenDistance() + kNearerAside < chosen->distance;
  if (chosen && !nearerAside) {
    BeginAim(*chosen);
  } else if (unseen) {
    BeginLook(unseen);
  } else {
    waitUntil_ = Now() + kLookAgain;
  }
}

void AutoplayPlayer::AimAt(const engine::Ref<engine::SceneObject>& object,
                           const engine::Ref<engine::SceneObject>& part) {
  aimObject_ = object;
  aimPart_ = part;
  // A human's aim is never exact: off by a small angle, so that far and small targets are missed more often.
  const engine::Camera* camera = engine::Camera::Main();
  aimError_ = glm::vec3(0.0f);
  if (camera && part) {
    const engine::Transform& view = camera->GetTransform();
    const float distance = glm::distance(view.Position(), AimPointOf(*part));
    const float radius = distance * std::tan(glm::radians(kAimErrorDegrees)) *
                         static_cast<float>(std::sqrt(dice_.Between(0.0, 1.0)));
    const float angle = static_cast<float>(dice_.Between(0.0, 2.0 * std::numbers::pi));
    const glm::vec3 right = glm::normalize(glm::cross(glm::vec3(0.0f, 1.0f, 0.0f), view.Forward()));
    const glm::vec3 up = glm::normalize(glm::cross(view.Forward(), right));
    aimError_ = (right * std::cos(angle) + up * std::sin(angle)) * radius;
  }
}

engine::Ref<engine::SceneObject> AutoplayPlayer::PartToAimAt(const ScreenTarget& target) {
  if (target.onlyHead || (target.head && target.distance <= kHeadshotRange && dice_.Chance(kHeadshotChance))) {
    return target.head;
  }
  return target.object;
}

void AutoplayPlayer::BeginAim(const ScreenTarget& target) {
  AimAt(target.object, PartToAimAt(target));
  Press(false);
}

void AutoplayPlayer::BeginLook(const engine::Ref<engine::SceneObject>& enemy) {
  AimAt(enemy, enemy);
  aimError_ = glm::vec3(0.0f);
  Press(true);
}

void AutoplayPlayer::Press(bool looking) {
  finger_.PressAtScreenCentre();
  aiming_ = true;
  looking_ = looking;
  stuckFrames_ = 0;
  pressedAt_ = Now();
  holdFor_ = 1.0 + dice_.Between(kExtraHoldLow, kExtraHoldHigh);
}

void AutoplayPlayer::StepAim() {
  const engine::Ref<game::CharacterController> character = game::CharacterController::Instance();
  const double held = Now() - pressedAt_;
  if (!aimObject_ || !aimPart_ || !IsLive(*aimObject_)) {
    // The target is down (a barrel's blast took it, or it was spent): the next one seen, if any.
    targets_.Look(engine_, Facing(), passedOver_);
    if (const ScreenTarget* next = ChooseTarget(targets_.Seen())) {
      AimAt(next->object, PartToAimAt(*next));
      looking_ = false;
    } else {
      Lift();
      return;
    }
  }
  // The drag moves the view only in the next frame: what shows now is what the step is taken from.
  const bool clear = Shows(*aimObject_, *aimPart_) || (looking_ && TakeHeadWhenOnlyItShows());
  if (looking_ && clear) looking_ = false;
  const glm::vec2 step = AimStepTowards(AimPointOf(*aimPart_) + aimError_);
  finger_.DragBy(step * kDragShare);
  const bool settled = glm::length(step) <= kSettled * static_cast<float>(engine::Screen::Height());
  if (const engine::Camera* camera = engine::Camera::Main()) {
    const glm::vec3 forward = camera->GetTransform().Forward();
    stuckFrames_ = !settled && held > kStuckAfter && glm::dot(forward, lastForward_) >= kStillCosine ? stuckFrames_ + 1 : 0;
    lastForward_ = forward;
  }
  if (stuckFrames_ >= kStuckFrames) {
    PassOver(aimObject_);
    Lift();
    return;
  }
  if (!looking_ && clear && settled && character->ShotDelayIsPassed && held >= holdFor_) {
    Lift();
    return;
  }
  if (!clear && held >= kLookHold && !character->ShotDelayIsPassed) {
    // Not there yet: the next look goes for another enemy.
    PassOver(aimObject_);
    Lift();
    return;
  }
  if (held >= kGiveUpHold) {
    PassOver(aimObject_);
    Lift();
  }
}

bool AutoplayPlayer::TakeHeadWhenOnlyItShows() {
  if (aimPart_ != aimObject_) return false;
  engine::SceneObject& enemy = *aimObject_;
  engine::SceneObject* head = engine::FindDescendant(enemy, "Head");
  if (!head || !Shows(enemy, *head)) return false;
  aimPart_ = engine::Ref(head);
  return true;
}

void AutoplayPlayer::PassOver(const engine::Ref<engine::SceneObject>& target) {
  if (passedOver_.empty()) passOverEnds_ = Now() + kPassOver;
  passedOver_.push_back(target);
}

void AutoplayPlayer::Lift() {
  const engine::Ref<game::CharacterController> character = game::CharacterController::Instance();
  const engine::Ref<game::BattleSettings> battle = game::BattleSettings::Instance();
  if (character && battle && character->ShotDelayIsPassed) {
    targets_.Look(engine_, Facing());
    checkShot_ = true;
    enemiesBefore_ = battle->Enemies();
    barrelsBefore_ = targets_.LiveBarrels();
  }
  finger_.Lift();
  aiming_ = looking_ = false;
  waitUntil_ = Now() + dice_.Between(kReactionLow, kReactionHigh);
}

}  // namespace app
