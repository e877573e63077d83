/*
 * Turns an authored controller, which refers to states and parameters by name, into flat tables
 * linked by index. Link declares the parameters, gives the states their ids, then resolves
 * transitions and conditions, gathering problems instead of stopping at the first. Transitions of
 * all lists share one array and conditions another, and each owner keeps a first index and a
 * count. The lookups at the end read those tables while an animator plays and check no ranges, so
 * they depend on a successful Link.
 */
#include "engine/animation/animator_controller.h"

#include <algorithm>

#include "engine/animation/animator.h"

namespace engine {
namespace {

const char* KindName(AnimatorParameterKind kind) {
  switch (kind) {
    case AnimatorParameterKind::Float:
      return "float";
    case AnimatorParameterKind::Bool:
      return "bool";
    case AnimatorParameterKind::Trigger:
      return "trigger";
  }
  return "?";
}

const char* TestName(AnimatorConditionTest test) {
  switch (test) {
    case AnimatorConditionTest::IsTrue:
      return "IsTrue";
    case AnimatorConditionTest::IsFalse:
      return "IsFalse";
    case AnimatorConditionTest::Greater:
      return "Greater";
    case AnimatorConditionTest::Less:
      return "Less";
    case AnimatorConditionTest::IsSet:
      return "IsSet";
  }
  return "?";
}

// Each test fits exactly one kind of parameter. LinkTransitions uses this to refuse, say, Greater
// on a bool, which would otherwise compare the stored 0 or 1 with the threshold.
AnimatorParameterKind KindTestedBy(AnimatorConditionTest test) {
  switch (test) {
    case AnimatorConditionTest::Greater:
    case AnimatorConditionTest::Less:
      return AnimatorParameterKind::Float;
    case AnimatorConditionTest::IsSet:
      return AnimatorParameterKind::Trigger;
    case AnimatorConditionTest::IsTrue:
    case AnimatorConditionTest::IsFalse:
      break;
  }
  return AnimatorParameterKind::Bool;
}

std::string Element(const std::string& list, std::size_t index) { return list + "[" + std::to_string(index) + "]"; }

}  // namespace

std::vector<LinkProblem> AnimatorController::Link() {
  std::vector<LinkProblem> problems;
  // Linking again rebuilds the tables from the authored lists; without clearing, old entries would
  // remain and each parameter would clash with its former self.
  parameters_.clear();
  parameterNames_.clear();
  states_.clear();
  transitions_.clear();
  conditions_.clear();

  // Must come before the transitions, whose conditions look up parameter names and take their
  // positions as indices.
  DeclareParameters(problems);

  // An animator starts in state 0 without checking that it exists.
  if (States.empty()) problems.push_back({"States", "a controller needs at least one state"});
  for (std::size_t s = 0; s < States.size(); ++s) {
    const AnimatorState& state = States[s];
    const std::string field = Element("States", s);
    const int id = Animator::StringToHash(state.Name);
    for (std::size_t earlier = 0; earlier < s; ++earlier) {
      // Equal names also have equal ids, so the name is compared first and the id message is left
      // for different names that share a hash. Here states_ holds exactly the s states before this
      // one.
      if (States[earlier].Name == state.Name) {
        problems.push_back({field + ".Name", "there is already a state '" + state.Name + "'"});
      } else if (states_[earlier].id == id) {
        problems.push_back({field + ".Name", "states '" + States[earlier].Name + "' and '" + state.Name +
                                                 "' have the same id; rename one"});
      }
    }
    if (state.Speed < 0.0f) problems.push_back({field + ".Speed", "a state's speed must not be negative"});
    // The transition range is filled in below, once the any-state transitions have taken the front
    // of the array.
    states_.push_back({id, 0, 0});
  }

  anyStateFirst_ = 0;
  LinkTransitions(AnyStateTransitions, "AnyStateTransitions", problems);
  anyStateCount_ = static_cast<std::uint32_t>(transitions_.size());
  for (std::size_t s = 0; s < States.size(); ++s) {
    // Each state's range begins where the array ends at that moment. With 2 any-state transitions,
    // 3 in state 0 and none in state 1, state 0 gets first 2 and count 3, and state 1 gets first 5
    // and count 0.
    states_[s].firstTransition = static_cast<std::uint32_t>(transitions_.size());
    LinkTransitions(States[s].Transitions, Element("States", s) + ".Transitions", problems);
    states_[s].transitionCount = static_cast<std::uint32_t>(transitions_.size()) - states_[s].firstTransition;
  }

  // One problem anywhere leaves the controller unlinked, which keeps the partly filled tables from
  // being played.
  linked_ = problems.empty();
  return problems;
}

void AnimatorController::DeclareParameters(std::vector<LinkProblem>& problems) {
  // Adds a parameter unless its name or id is already taken, in which case the earlier one stays.
  // Both arrays grow together or not at all, so a position in parameterNames_ is also the index in
  // parameters_.
  const auto declare = [&](const std::string& name, AnimatorParameterKind kind, float initial,
                           const std::string& field) {
    const int id = Animator::StringToHash(name);
    for (std::size_t p = 0; p < parameters_.size(); ++p) {
      if (parameterNames_[p] == name) {
        problems.push_back({field, "there is already a " + std::string(KindName(parameters_[p].kind)) +
                                       " parameter '" + name + "'; a name has one kind"});
        return;
      }
      if (parameters_[p].id == id) {
        problems.push_back({field, "parameters '" + parameterNames_[p] + "' and '" + name +
                                       "' have the same id; rename one"});
        return;
      }
    }
    parameters_.push_back({id, kind, initial});
    parameterNames_.push_back(name);
  };
  // The order floats, bools, triggers fixes the indices: with 2 floats and 1 bool, the first
  // trigger is parameter 3. Animators keep their values in the same order.
  for (std::size_t i = 0; i < Floats.size(); ++i) {
    declare(Floats[i].Name, AnimatorParameterKind::Float, Floats[i].Default, Element("Floats", i) + ".Name");
  }
  for (std::size_t i = 0; i < Bools.size(); ++i) {
    declare(Bools[i].Name, AnimatorParameterKind::Bool, Bools[i].Default ? 1.0f : 0.0f,
            Element("Bools", i) + ".Name");
  }
  for (std::size_t i = 0; i < Triggers.size(); ++i) {
    // Triggers are authored as bare names and start unset, so the problem's field is the list
    // element itself, without '.Name'.
    declare(Triggers[i], AnimatorParameterKind::Trigger, 0.0f, Element("Triggers", i));
  }
}

void AnimatorController::LinkTransitions(const std::vector<AnimatorTransition>& authored, const std::string& list,
                                         std::vector<LinkProblem>& problems) {
  for (std::size_t t = 0; t < authored.size(); ++t) {
    const AnimatorTransition& transition = authored[t];
    const std::string field = Element(list, t);
    const auto target = std::find_if(States.begin(), States.end(),
                                     [&](const AnimatorState& state) { return state.Name == transition.To; });
    // Goes on after an unknown target, so the transition's other mistakes are reported in the same
    // pass.
    if (target == States.end()) {
      problems.push_back({field + ".To", "no state '" + transition.To + "' in this controller"});
    }
    if (transition.BlendTime < 0.0f) problems.push_back({field + ".BlendTime", "must not be negative"});
    if (transition.ExitTime < 0.0f) problems.push_back({field + ".ExitTime", "must not be negative"});

    // Conditions are appended to one shared array, so this transition's range runs from here to
    // the array's end after the loop.
    const auto firstCondition = static_cast<std::uint32_t>(conditions_.size());
    for (std::size_t c = 0; c < transition.Conditions.size(); ++c) {
      const AnimatorCondition& condition = transition.Conditions[c];
      const std::string conditionField = field + ".Conditions[" + std::to_string(c) + "]";
      const auto named = std::find(parameterNames_.begin(), parameterNames_.end(), condition.Parameter);
      if (named == parameterNames_.end()) {
        problems.push_back(
            {conditionField + ".Parameter", "no parameter '" + condition.Parameter + "' in this controller"});
        // Leaves the condition out of the table. The transition would then hold more easily than
        // authored, but the recorded problem keeps the controller from being linked.
        continue;
      }
      const auto parameter = static_cast<int>(named - parameterNames_.begin());
      const AnimatorParameterKind kind = parameters_[static_cast<std::size_t>(parameter)].kind;
      if (KindTestedBy(condition.Test) != kind) {
        problems.push_back({conditionField + ".Test", "'" + condition.Parameter + "' is a " + KindName(kind) +
                                                          " parameter; " + TestName(condition.Test) + " tests a " +
                                                          KindName(KindTestedBy(condition.Test))});
        continue;
      }
      conditions_.push_back({parameter, condition.Test, condition.Threshold});
    }
    // An unknown target is stored as -1, which a linked controller does not contain. The count
    // covers the conditions kept: if the array had 4 entries before and has 6 now, it is 2.
    transitions_.push_back({target == States.end() ? -1 : static_cast<int>(target - States.begin()),
                            transition.BlendTime, transition.ExitTime, transition.CanTransitionToSelf, firstCondition,
                            static_cast<std::uint32_t>(conditions_.size()) - firstCondition});
  }
}

// A linear search over ids. Declaring refuses a repeated id, so at most one parameter can match,
// and -1 stands for an unknown id.
int AnimatorController::FindParameter(int id) const {
  for (std::size_t p = 0; p < parameters_.size(); ++p) {
    if (parameters_[p].id == id) return static_cast<int>(p);
  }
  return -1;
}

// The state must be a valid index into the linked states. The span keeps the authored order, which
// decides which transition an animator takes when several hold.
std::span<const AnimatorController::Transition> AnimatorController::TransitionsOf(int state) const {
  const State& linked = states_[static_cast<std::size_t>(state)];
  return Span(linked.firstTransition, linked.transitionCount);
}

// The transition must come from this controller, since it holds positions in its condition array.
// A transition without conditions yields an empty span.
std::span<const AnimatorController::Condition> AnimatorController::ConditionsOf(const Transition& transition) const {
  return std::span<const Condition>(conditions_).subspan(transition.firstCondition, transition.conditionCount);
}

}  // namespace engine
