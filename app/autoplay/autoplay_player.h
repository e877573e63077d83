#pragma once

#include <cstdint>
#include <iosfwd>
#include <optional>
#include <vector>

#include <glm/vec3.hpp>

#include "app/autoplay/level_range.h"
#include "app/autoplay/level_try.h"
#include "app/autoplay/player_dice.h"
#include "app/autoplay/run_course.h"
#include "app/autoplay/screen_targets.h"
#include "app/finger_drag.h"
#include "engine/scene/object.h"
#include "engine/scene/scene_object.h"

namespace engine {
class Engine;
}

namespace game {
class BattleSettings;
}

namespace app {

// A player program: plays the game from its start screen through finger 0 alone, as a good but not perfect player
// does. It taps the screen to play the stored level, touches to start the round, and at each shooting position
// holds the aim on what it sees (the nearest enemy, or a barrel about as near with enemies in its blast), past the
// aiming time, and lifts to fire; after the round it taps the finish panel's control to go on (or to try
// again after a defeat, at most three tries a level). It reads the game only as a player reads the screen.
class AutoplayPlayer {
 public:
  // Game seconds a try may last, from its level showing, before it counts as lost.
  static constexpr double kTryTimeLimit = 600.0;

  // Plays through the last level of `levels`, or of the build without one. Writes a line per level try to `out`.
  AutoplayPlayer(engine::Engine& engine, std::optional<LevelRange> levels, std::uint64_t seed, std::ostream& out);

  // Before each frame: what the finger does in it. True once the run is over: the last level won, a level lost
  // three times, or a try past its time limit.
  bool BeforeFrame();
  // 0 when the last level was won and no level lost in all its tries (or timed out), else 1.
  int ExitCode() const { return course_.ExitCode(); }

 private:
  // A tap lifts on the frame after its press.
  void Tap(glm::vec2 point);
  void OnStartScreen();
  void InLevel();
  void Fight();
  void BeginAim(const ScreenTarget& target);
  void BeginLook(const engine::Ref<engine::SceneObject>& enemy);
  // A look goes for the enemy's body; when the view has turned far enough that its head shows in clear view but
  // its body stays behind cover (a crate before a standing guard), the head is what there is to aim at. Called
  // once the body is known not to show; whether the head was taken.
  bool TakeHeadWhenOnlyItShows();
  // Finger 0 down at the screen centre for an aim, or for a look that lifts before it could fire.
  void Press(bool looking);
  // An enemy's head now and then when it is near, always when nothing else of it shows; else the target itself.
  engine::Ref<engine::SceneObject> PartToAimAt(const ScreenTarget& target);
  void StepAim();
  // Lifts the finger; a shot it fires is checked on the next frame.
  void Lift();
  void PassOver(const engine::Ref<engine::SceneObject>& target);
  void AimAt(const engine::Ref<engine::SceneObject>& object, const engine::Ref<engine::SceneObject>& part);
  void EndTry(LevelTry::Result result);
  double Now() const;
  // The way the character faces, which the aim turns about.
  glm::vec3 Facing() const;

  engine::Engine& engine_;
  std::optional<LevelRange> levels_;
  std::ostream& out_;
  PlayerDice dice_;
  FingerDrag finger_;
  ScreenTargets targets_;
  bool releaseTap_ = false;
  double waitUntil_ = 0.0;
  RunCourse course_;

  // The try under way: its level's round, level number, try and what has been counted.
  engine::Ref<game::BattleSettings> battle_;
  int level_ = 0;
  int attempt_ = 0;
  double shownAt_ = 0.0;
  bool roundTapped_ = false;
  bool roundStarted_ = false;
  double roundStart_ = 0.0;
  bool roundOver_ = false;
  LevelTry ending_;
  int hits_ = 0;

  // The aim under way.
  bool aiming_ = false;
  bool looking_ = false;  // turning towards an enemy not yet in clear view: lifted before it could fire
  engine::Ref<engine::SceneObject> aimObject_;
  engine::Ref<engine::SceneObject> aimPart_;
  glm::vec3 aimError_{0.0f};
  double pressedAt_ = 0.0;
  double holdFor_ = 0.0;
  bool couldShoot_ = false;
  // Targets given up on (out of the aim's reach) are passed over until the character walks on, or for a while.
  std::vector<engine::Ref<engine::SceneObject>> passedOver_;
  double passOverEnds_ = 0.0;
  // The view's direction on the latest frame of the aim, and for how many frames a drag has not turned it.
  glm::vec3 lastForward_{0.0f};
  int stuckFrames_ = 0;
  // The shot of the latest lift, checked on the next frame: the enemies and live barrels before it.
  bool checkShot_ = false;
  int enemiesBefore_ = 0;
  int barrelsBefore_ = 0;
};

}  // namespace app
