#pragma once

#include <functional>
#include <optional>
#include <string>
#include <vector>

#include <glm/vec2.hpp>

#include "app/input_script.h"
#include "engine/input/input.h"
#include "engine/scene/object.h"
#include "engine/scene/scene_object.h"

namespace app {

// Feeds a parsed input script to the engine's input as finger 0, frame by frame.
class ScriptPlayer {
 public:
  // Finds the screen centre of the active interface object with this name.
  using Locator = std::function<std::optional<glm::vec2>(const std::string& name)>;
  // The active object an aim names, or why there is none: a message naming the target.
  struct AimTarget {
    engine::Ref<engine::SceneObject> object;
    std::string problem;
  };
  using AimTargetFinder = std::function<AimTarget(const AimTargetName& target)>;
  // How far the finger moves this frame to bring the target's centre onto the shot ray, in pixels.
  using AimStep = std::function<glm::vec2(const engine::SceneObject& target)>;
  // Has the social SDK's interface cover the game (false) or show it again (true).
  using ShowGame = std::function<void(bool shown)>;

  ScriptPlayer(std::vector<ScriptAction> actions, engine::Input& input, Locator locate, AimTargetFinder findAimTarget,
               AimStep aimStep, ShowGame showGame = {});

  enum class Outcome { Continue, Quit, Error };
  // Applies every action due by `realTime` (the real time of the frame about to run). A tap presses now and
  // releases before the next frame. An aim presses at the screen centre now, moves the finger by the aim's step
  // before each later frame and lifts it before the first frame at or past its end, or as soon as its target is
  // inactive or gone.
  Outcome Apply(double realTime);
  const std::string& Error() const { return error_; }
  bool Finished() const { return next_ >= actions_.size() && !releaseTap_ && !aiming_; }

 private:
  // Moves the running aim's finger, or lifts it.
  void StepAim(double realTime);

  std::vector<ScriptAction> actions_;
  std::size_t next_ = 0;
  engine::Input& input_;
  Locator locate_;
  AimTargetFinder findAimTarget_;
  AimStep aimStep_;
  ShowGame showGame_;
  bool releaseTap_ = false;
  // The running aim: its target and the real time it ends.
  bool aiming_ = false;
  engine::Ref<engine::SceneObject> aimTarget_;
  double aimEnd_ = 0.0;
  glm::vec2 lastPosition_{0.0f};
  std::string error_;
};

}  // namespace app
