/*
 * Runs a level's round by reacting to events. Start connects the first touch, the enemy count and
 * the life count to the methods that start, win and lose the round, and connects the counters to
 * the interface. The setters store a counter and raise its event, so lowering the enemy count is
 * what leads to victory. RoundIsStarted and BattleStatus are changed together by those three
 * methods, and a routine running beside them samples the count for multi-kills.
 */
#include "game/battle/battle_settings.h"

#include <cmath>
#include <limits>
#include <string>

#include "engine/routines/waits.h"
#include "engine/scene/scene_object.h"
#include "game/core/configuration_management_settings.h"
#include "game/loading/load_handler.h"
#include "game/player/character_controller.h"
#include "game/player/input_controller.h"
#include "game/core/required_reference.h"
#include "game/ui/gui_controller.h"
#include "game/ui/ui_animation_controller.h"

namespace game {
namespace {

// Looked up on each use, so listeners that run long after Start hold no reference to the
// interface.
GuiController& Gui() { return Required(GuiController::Instance(), "GuiController"); }

// Truncated toward zero; values no int holds saturate and NaN gives 0, instead of undefined behaviour.
int TruncateToInt(float value) {
  // NaN compares false with everything, so without this test it would pass both range checks and
  // reach the cast.
  if (std::isnan(value)) return 0;
  // The largest int becomes 2147483648 as a float, one more than an int holds, hence >= and not >.
  // The next float below it, 2147483520, converts normally.
  if (value >= static_cast<float>(std::numeric_limits<int>::max())) return std::numeric_limits<int>::max();
  if (value <= static_cast<float>(std::numeric_limits<int>::min())) return std::numeric_limits<int>::min();
  return static_cast<int>(value);
}

}  // namespace

void BattleSettings::SetEnemies(int value) {
  // Only a fall counts as a kill. The spawner's first write, say from 0 to 5, raises just the
  // count event, and one write from 5 to 3 raises EnemyWasKilled once.
  if (value < _enemies) EnemyWasKilled.Raise();
  _enemies = value;
  NumberEnemiesHasChanged.Raise(value);
}

void BattleSettings::SetHeadshots(int value) {
  _headshots = value;
  NumberHeadshotsHasChanged.Raise(value);
}

void BattleSettings::SetSpentBullets(float value) {
  _spentBullets = value;
  SpentBulletsHasChanged.Raise(TruncateToInt(value));
}

void BattleSettings::SetShootingAccuracy(int value) {
  _shootingAccuracy = value;
  ShootingAccuracyHasChanged.Raise(value);
}

void BattleSettings::Start() {
  Required(InputController::Instance(), "InputController").TouchBegan.Subscribe(this, &BattleSettings::RoundStart);
  // Before the count text's listener: on every change the victory check runs first.
  NumberEnemiesHasChanged.Subscribe(this, &BattleSettings::RoundFinished);
  Required(CharacterController::Instance(), "CharacterController")
      .NumberOfLivesHasChanged.Subscribe(this, &BattleSettings::RoundEndedInFailure);
  StartRoutine(WaitForTimeOnMultiKill(0.5f));

  GuiController& gui = Gui();
  // The listener added below hears later changes only, so the present count has to be written
  // here.
  Required(gui.TextCountOfEnemies, "TextCountOfEnemies").SetText(std::to_string(Enemies()));
  NumberEnemiesHasChanged.Subscribe(
      [](int count) { Required(Gui().TextCountOfEnemies, "TextCountOfEnemies").SetText(std::to_string(count)); }, this);
  gui.SetShown(Required(gui.TextAboutBeginningOfRound, "TextAboutBeginningOfRound").Owner(), true);
  ShootingAccuracyHasChanged.Subscribe(&Required(gui.ShootingAccuracyProgressBar, "ShootingAccuracyProgressBar"),
                                       &ProgressBarAnimator::FillInProgressbarRelativeToPercentage);
  ShootingAccuracyHasChanged.Subscribe(
      [](int percent) {
        Required(Gui().TextShootingAccuracy, "TextShootingAccuracy").SetText(std::to_string(percent) + "%");
      },
      this);
}

void BattleSettings::RoundStart() {
  if (RoundIsStarted) return;
  // Kept apart because Enemies falls with each kill, while CalculateShootingAccuracy needs the
  // number the round began with.
  SetInitialNumberEnemies(static_cast<float>(Enemies()));
  Required(InputController::Instance(), "InputController").TouchBegan.Unsubscribe(this, &BattleSettings::RoundStart);
  Gui().SetShown(Required(Gui().TextAboutBeginningOfRound, "TextAboutBeginningOfRound").Owner(), false);
  RoundIsStarted = true;
  BattleStatus = game::BattleStatus::InProgress;
  Required(Gui().InputTrigger, "InputTrigger").SetEnabled(true);
  // Raised last, so listeners find RoundIsStarted true and the input trigger enabled.
  RoundHasStarted.Raise();
}

engine::AsyncVoid BattleSettings::RoundFinished(int enemies) {
  if (enemies > 0) co_return;
  // Taken before the wait, while this object certainly exists. After the wait no member may be
  // touched until self has been tested.
  const engine::Ref<BattleSettings> self(this);
  co_await engine::WaitForSeconds(static_cast<float>(DelayBeforeMovingToNextLevel));
  // The wait outlives the level: a victory whose level has been unloaded meanwhile has nothing left to finish.
  if (!self) co_return;

  Required(UIAnimationController::Instance(), "UIAnimationController").SetAnimateLabel("level completed");
  // The accuracy is settled before RoundIsFinished is raised, so its listeners can read the final
  // figure.
  SetShootingAccuracy(CalculateShootingAccuracy());
  RoundIsStarted = false;
  BattleStatus = game::BattleStatus::Victory;
  Required(Gui().InputTrigger, "InputTrigger").Deactivation();
  RoundIsFinished.Raise();
  SavingAfterCompletingLevel();
}

void BattleSettings::RoundEndedInFailure(int lives) {
  if (lives > 0) return;
  RoundIsStarted = false;
  BattleStatus = game::BattleStatus::Defeat;
  // A lost round scores 0 whatever was hit; the bullets spent are not consulted.
  SetShootingAccuracy(0);
  Required(Gui().InputTrigger, "InputTrigger").Deactivation();
  RoundFailed.Raise();
}

int BattleSettings::CalculateShootingAccuracy() const {
  // Guards the division below, since a round can be won without a bullet being counted.
  if (_spentBullets == 0.0f) return 0;
  // Single precision throughout, rounded under the default mode: halves go to the even neighbour.
  const float percent = _initialNumberEnemies / _spentBullets * 100.0f;
  // With 5 enemies and 8 bullets the percentage is 62.5, which rounds to the even 62. With 5
  // enemies and 4 bullets, as when one shot kills several, it is 125.
  return TruncateToInt(std::nearbyint(percent));
}

engine::Routine BattleSettings::WaitForTimeOnMultiKill(float time) {
  for (;;) {
    const float killedEnemies = static_cast<float>(Enemies());
    co_await engine::WaitForSeconds(time);
    // If the count was 5 when the window opened and is 3 now, 5 - 2 >= 3 holds and the label
    // appears. A fall from 5 to 4 gives 3 >= 4 and nothing happens.
    if (killedEnemies - 2.0f >= static_cast<float>(Enemies())) {
      Required(UIAnimationController::Instance(), "UIAnimationController").SetAnimateLabel("multi kill!");
      MultiKill.Raise();
    }
  }
}

void BattleSettings::SavingAfterCompletingLevel() {
  const LoadHandler& loader = Required(LoadHandler::Instance(), "LoadHandler");
  const int maximum = loader.GetMaximumCountOfLevels();
  const int active = static_cast<int>(loader.ActiveScene);
  // With a maximum of 10, finishing level 3 stores 4 and finishing level 10 stores Level1 again.
  // The total below keeps growing across such a wrap.
  const int next = active < maximum ? active + 1 : static_cast<int>(ScenesInBuild::Level1);
  ConfigurationManagementSettings::SetLevel(next);
  ConfigurationManagementSettings::SetParameter(
      "TotalCompletedLevels", ConfigurationManagementSettings::GetParameter("TotalCompletedLevels") + 1);
}

}  // namespace game
