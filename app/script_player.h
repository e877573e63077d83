#pragma once

#include <functional>
#include <optional>
#include <string>
#include <vector>

#include <glm/vec2.hpp>

#include "app/finger_drag.h"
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
  // The active slider a slide names and the screen centre of its handle, or why there is none: a message naming it.
  struct SlideTarget {
    engine::Ref<engine::SceneObject> slider;
    glm::vec2 handle{0.0f};
    std::string problem;
  };
  using SlideTargetFinder = std::function<SlideTarget(const std::string& name)>;
  // The screen point of the slider's track that a value (0 to 1 of its range) stands for; empty once the slider
  // has no rectangle.
  using TrackPoint = std::function<std::optional<glm::vec2>(const engine::SceneObject& slider, double value)>;

  ScriptPlayer(std::vector<ScriptAction> actions, engine::Input& input, Locator locate, AimTargetFinder findAimTarget,
               AimStep aimStep, ShowGame showGame = {}, SlideTargetFinder findSlideTarget = {},
               TrackPoint trackPoint = {});

  enum class Outcome { Continue, Quit, Error };
  // Applies every action due by `realTime` (the real time of the frame about to run). A tap presses now and
  // releases before the next frame. An aim presses at the screen centre now, moves the finger by the aim's step
  // before each later frame and lifts it before the first frame at or past its end, or as soon as its target is
  // inactive or gone. A slide presses on the slider's handle now, moves the finger before each later frame along
  // the straight line to the value's point of the track (followed wherever the slider is), reaches that point in
  // the first frame at or past its end and releases before the next one; it lifts at once when the slider is
  // inactive or gone.
  //
  // A recorded script instead feeds the finger events and screen size of its next frame and uses up that frame;
  // past its last frame the run quits.
  Outcome Apply(double realTime);
  // The delta of the frame about to run when the script is a recorded one; empty otherwise.
  std::optional<float> RecordedFrameDelta() const;
  const std::string& Error() const { return error_; }
  const std::vector<ScriptAction>& Actions() const { return actions_; }
  bool Finished() const { return next_ >= actions_.size() && !releaseTap_ && !aiming_ && !sliding_; }

 private:
  // Moves the running aim's finger, or lifts it.
  void StepAim(double realTime);
  // Moves the running slide's finger, or lifts it.
  void StepSlide(double realTime);
  Outcome BeginSlide(const ScriptAction& action);
  Outcome ApplyRecordedFrame();

  std::vector<ScriptAction> actions_;
  std::size_t next_ = 0;
  bool recorded_ = false;
  engine::Input& input_;
  FingerDrag aimDrag_;
  Locator locate_;
  AimTargetFinder findAimTarget_;
  AimStep aimStep_;
  ShowGame showGame_;
  SlideTargetFinder findSlideTarget_;
  TrackPoint trackPoint_;
  bool releaseTap_ = false;
  // The running aim: its target and the real time it ends.
  bool aiming_ = false;
  engine::Ref<engine::SceneObject> aimTarget_;
  double aimEnd_ = 0.0;
  // The running slide: its slider, where its finger went down, the value it goes to and its start and length.
  bool sliding_ = false;
  engine::Ref<engine::SceneObject> slider_;
  glm::vec2 slideFrom_{0.0f};
  double slideValue_ = 0.0;
  double slideStart_ = 0.0;
  double slideSeconds_ = 0.0;
  std::string error_;
};

}  // namespace app
