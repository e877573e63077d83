/*
 * Describes the animation types to the content registry, so that content files can name their
 * fields. Clips and controllers carry a finishing step that runs their Link and passes its
 * problems on to the content system. Controllers also carry a use check, which compares the paths
 * their clips animate with the objects below the component that plays them. The callbacks only
 * report; none of them repairs the data.
 */
#include "engine/animation/animation_registration.h"

#include <algorithm>
#include <string>
#include <vector>

#include "engine/animation/animation_clip.h"
#include "engine/animation/animator.h"
#include "engine/animation/animator_controller.h"
#include "engine/content/registry.h"

namespace engine {
namespace {

// Link returns plain field and message pairs that know nothing of the content system; this hands
// them over in the order they were found.
void Report(const std::vector<LinkProblem>& problems, content::RecordProblems& to) {
  for (const LinkProblem& problem : problems) to.Report(problem.field, problem.message);
}

// Where a component plays a controller, every object its clips animate must be below that component's object.
void CheckAnimatedObjects(const AnimatorController& controller, content::AssetUse& use) {
  // Paths already reported. A path that several states animate is reported once, under the first
  // state that has it: if Idle and Run both animate a missing 'Hands/Weapon', the message names
  // Idle.
  std::vector<std::string> missing;
  for (const AnimatorState& state : controller.States) {
    // A state may have no clip; it then has no paths to check.
    if (!state.Clip) continue;
    for (const AnimatedChild& child : state.Clip->Children) {
      if (use.HasObjectBelow(child.Path) || std::find(missing.begin(), missing.end(), child.Path) != missing.end()) {
        continue;
      }
      missing.push_back(child.Path);
      use.Report("state '" + state.Name + "' animates '" + child.Path + "', which is not below this object");
    }
  }
}

}  // namespace

void RegisterAnimation(content::Registry& registry) {
  registry.Record<Vector3Key>("Vector3Key").Field("Time", &Vector3Key::Time).Field("Value", &Vector3Key::Value);
  registry.Record<RotationKey>("RotationKey").Field("Time", &RotationKey::Time).Field("Value", &RotationKey::Value);
  registry.Record<AnimatedChild>("AnimatedChild")
      .Field("Path", &AnimatedChild::Path)
      .Field("Position", &AnimatedChild::Position)
      .Field("Rotation", &AnimatedChild::Rotation)
      .Field("Scale", &AnimatedChild::Scale);
  // Children is the authored part. The length is computed by Link in the finishing step; without
  // it Length() stays 0, which makes a state playing the clip sample it at time 0 and count as
  // played through.
  registry.DataAsset<AnimationClip>("AnimationClip")
      .Field("Children", &AnimationClip::Children)
      .Finish([](AnimationClip& clip, content::RecordProblems& problems) { Report(clip.Link(), problems); });

  // TestName in the controller's source spells these tests the same way for its messages, so a
  // test added or renamed here needs the same change there.
  registry.Enum<AnimatorConditionTest>("AnimatorConditionTest", {{"IsTrue", AnimatorConditionTest::IsTrue},
                                                                 {"IsFalse", AnimatorConditionTest::IsFalse},
                                                                 {"Greater", AnimatorConditionTest::Greater},
                                                                 {"Less", AnimatorConditionTest::Less},
                                                                 {"IsSet", AnimatorConditionTest::IsSet}});
  registry.Record<AnimatorFloat>("AnimatorFloat")
      .Field("Name", &AnimatorFloat::Name)
      .Field("Default", &AnimatorFloat::Default);
  registry.Record<AnimatorBool>("AnimatorBool")
      .Field("Name", &AnimatorBool::Name)
      .Field("Default", &AnimatorBool::Default);
  registry.Record<AnimatorCondition>("AnimatorCondition")
      .Field("Parameter", &AnimatorCondition::Parameter)
      .Field("Test", &AnimatorCondition::Test)
      .Field("Threshold", &AnimatorCondition::Threshold);
  // To holds a state name, and each condition holds a parameter name. They stay text here and
  // become indices when the controller is linked.
  registry.Record<AnimatorTransition>("AnimatorTransition")
      .Field("To", &AnimatorTransition::To)
      .Field("Conditions", &AnimatorTransition::Conditions)
      .Field("BlendTime", &AnimatorTransition::BlendTime)
      .Field("ExitTime", &AnimatorTransition::ExitTime)
      .Field("CanTransitionToSelf", &AnimatorTransition::CanTransitionToSelf);
  registry.Record<AnimatorState>("AnimatorState")
      .Field("Name", &AnimatorState::Name)
      .Field("Clip", &AnimatorState::Clip)
      .Field("Speed", &AnimatorState::Speed)
      .Field("Loop", &AnimatorState::Loop)
      .Field("Transitions", &AnimatorState::Transitions);
  registry.DataAsset<AnimatorController>("AnimatorController")
      .Field("Floats", &AnimatorController::Floats)
      .Field("Bools", &AnimatorController::Bools)
      .Field("Triggers", &AnimatorController::Triggers)
      .Field("States", &AnimatorController::States)
      .Field("AnyStateTransitions", &AnimatorController::AnyStateTransitions)
      .Finish([](AnimatorController& controller, content::RecordProblems& problems) {
        // Builds the tables an animator runs on. A controller with problems stays unlinked, and
        // Animator::SetController refuses it.
        Report(controller.Link(), problems);
      })
      .CheckUse(CheckAnimatedObjects);

  // Goes through the setter rather than a plain field, so an assigned controller is checked for
  // linking, bound to the objects and started from its first state.
  registry.Component<Animator>("Animator").Property("Controller", &Animator::SetController);
}

}  // namespace engine
