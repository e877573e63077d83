#pragma once

#include <cstdint>
#include <memory>
#include <span>
#include <string>
#include <vector>

#include "engine/animation/animation_clip.h"
#include "engine/animation/link_problem.h"

namespace engine {

enum class AnimatorParameterKind : std::uint8_t { Float, Bool, Trigger };

struct AnimatorFloat {
  std::string Name;
  float Default = 0.0f;
};

struct AnimatorBool {
  std::string Name;
  bool Default = false;
};

// What a condition asks of its parameter: IsTrue and IsFalse of a bool, Greater and Less (than the threshold) of
// a float, IsSet of a trigger.
enum class AnimatorConditionTest : std::uint8_t { IsTrue, IsFalse, Greater, Less, IsSet };

struct AnimatorCondition {
  std::string Parameter;
  AnimatorConditionTest Test = AnimatorConditionTest::IsTrue;
  float Threshold = 0.0f;
};

// A way out of a state (or out of any state). It is taken when every condition holds and the state has played
// `ExitTime` lengths of its clip (0: no wait); it cross-fades to `To` over `BlendTime` seconds (0: at once).
// An any-state transition does not restart the state it leads to unless `CanTransitionToSelf`.
struct AnimatorTransition {
  std::string To;
  std::vector<AnimatorCondition> Conditions;
  float BlendTime = 0.0f;
  float ExitTime = 0.0f;
  bool CanTransitionToSelf = false;
};

// A state plays one clip (none: it holds the rest pose) at `Speed` times its rate, looping or holding its end.
struct AnimatorState {
  std::string Name;
  std::shared_ptr<const AnimationClip> Clip;
  float Speed = 1.0f;
  bool Loop = false;
  std::vector<AnimatorTransition> Transitions;
};

// An authored state graph shared by every animator that plays it: parameters of three kinds, one kind per name;
// states, the first of which is where an animator starts; transitions out of each state and out of any state.
// Link ties the names together once; the animators then use the linked form below and never look a name up.
class AnimatorController {
 public:
  std::vector<AnimatorFloat> Floats;
  std::vector<AnimatorBool> Bools;
  std::vector<std::string> Triggers;
  std::vector<AnimatorState> States;
  std::vector<AnimatorTransition> AnyStateTransitions;

  // Resolves state and parameter names and reports what does not fit: a transition to a missing state, a
  // condition on an unknown parameter or on one of another kind, a name given twice (also across kinds), no
  // states, negative times or speeds. Content does this when it reads a controller; code that builds one calls
  // it before handing it to an animator. A controller with problems is not linked.
  std::vector<LinkProblem> Link();
  bool IsLinked() const { return linked_; }

  // --- The linked form ---------------------------------------------------------------------------------------
  struct Parameter {
    int id;
    AnimatorParameterKind kind;
    float initial;  // bools and triggers as 0 or 1
  };
  struct Condition {
    int parameter;  // index into Parameters()
    AnimatorConditionTest test;
    float threshold;
  };
  struct Transition {
    int target;  // index into States
    float blendTime;
    float exitTime;
    bool canTransitionToSelf;
    std::uint32_t firstCondition;
    std::uint32_t conditionCount;
  };
  struct State {
    int id;
    std::uint32_t firstTransition;
    std::uint32_t transitionCount;
  };

  std::span<const Parameter> Parameters() const { return parameters_; }
  // Index into Parameters(); -1 for an id this controller does not declare.
  int FindParameter(int id) const;
  // Parallel to States.
  std::span<const State> LinkedStates() const { return states_; }
  std::span<const Transition> AnyState() const { return Span(anyStateFirst_, anyStateCount_); }
  std::span<const Transition> TransitionsOf(int state) const;
  std::span<const Condition> ConditionsOf(const Transition& transition) const;

 private:
  std::span<const Transition> Span(std::uint32_t first, std::uint32_t count) const {
    return std::span<const Transition>(transitions_).subspan(first, count);
  }
  void DeclareParameters(std::vector<LinkProblem>& problems);
  void LinkTransitions(const std::vector<AnimatorTransition>& authored, const std::string& field,
                       std::vector<LinkProblem>& problems);

  std::vector<Parameter> parameters_;
  std::vector<std::string> parameterNames_;  // parallel to parameters_
  std::vector<State> states_;
  std::vector<Transition> transitions_;
  std::vector<Condition> conditions_;
  std::uint32_t anyStateFirst_ = 0;
  std::uint32_t anyStateCount_ = 0;
  bool linked_ = false;
};

}  // namespace engine
