/*
 * Runs a linked controller's state graph and poses objects through AnimatorBindings. Parameter
 * values sit in values_, in the order of the controller's parameters, and ids are turned into
 * indices by Slot. SetController and OnEnable bind the clips' objects and start over, after which
 * Advance moves the clocks, may take one transition, then samples and writes the pose. Bindings,
 * values and state indices belong to one controller, so they must change together with it.
 */
#include "engine/animation/animator.h"

#include <algorithm>

#include "engine/animation/animators.h"
#include "engine/runtime/engine.h"
#include "engine/services/log.h"

namespace engine {
namespace {

const std::string kNoState;

// Bools and triggers are stored as 0 or 1, so IsTrue and IsSet are the same test here; they differ
// in Take, which clears what IsSet tested. Greater and Less are strict: a value equal to the
// threshold satisfies neither.
bool ConditionHolds(const AnimatorController::Condition& condition, float value) {
  switch (condition.test) {
    case AnimatorConditionTest::IsTrue:
    case AnimatorConditionTest::IsSet:
      return value != 0.0f;
    case AnimatorConditionTest::IsFalse:
      return value == 0.0f;
    case AnimatorConditionTest::Greater:
      return value > condition.threshold;
    case AnimatorConditionTest::Less:
      return value < condition.threshold;
  }
  return false;
}

}  // namespace

Animator::~Animator() {
  // Normally OnDisable has already left the list; this covers an animator torn down outside the lifecycle.
  if (list_ != nullptr) list_->Remove(*this);
}

void Animator::SetController(std::shared_ptr<const AnimatorController> controller) {
  if (controller && !controller->IsLinked()) {
    Log::Error("an animator controller must be linked before an animator plays it", Owner().Name());
    controller = nullptr;
  }
  controller_ = std::move(controller);
  bound_ = false;
  // The bindings hold plain pointers to the old controller's clips and indices by its states, so
  // they must be gone before anything is sampled again.
  bindings_.Clear();
  if (list_ != nullptr) Bind();  // playing now; otherwise when next enabled
  StartOver();
}

void Animator::OnEnable() {
  // Binds once per controller rather than on each enable. Binding again would record the pose last
  // written by the animation as the rest pose.
  if (!bound_) Bind();
  StartOver();
  GetEngine().GetAnimators().Add(*this);
}

void Animator::OnDisable() {
  if (list_ != nullptr) list_->Remove(*this);
}

void Animator::Bind() {
  if (!controller_) return;
  bound_ = true;
  for (const std::string& path : bindings_.Bind(*controller_, GetTransform())) {
    Log::Error("the animator's clips animate '" + path + "', which is not below it", Owner().Name());
  }
}

// Sizes values_ to match the controller's parameters. Slot and Holds index it unchecked, so this
// must follow each change of controller_.
void Animator::StartOver() {
  values_.clear();
  if (controller_) {
    for (const AnimatorController::Parameter& parameter : controller_->Parameters()) {
      values_.push_back(parameter.initial);
    }
  }
  current_ = 0;
  currentTime_ = 0.0f;
  next_ = -1;
  nextTime_ = 0.0f;
  blendElapsed_ = 0.0f;
  blendTime_ = 0.0f;
}

float* Animator::Slot(int id, AnimatorParameterKind kind) {
  return const_cast<float*>(static_cast<const Animator&>(*this).Slot(id, kind));
}

const float* Animator::Slot(int id, AnimatorParameterKind kind) const {
  if (!controller_) return nullptr;
  const int index = controller_->FindParameter(id);
  // A kind mismatch is treated like an unknown id, so SetFloat cannot overwrite a trigger's slot.
  if (index < 0 || controller_->Parameters()[static_cast<std::size_t>(index)].kind != kind) return nullptr;
  return &values_[static_cast<std::size_t>(index)];
}

void Animator::SetFloat(int id, float value) {
  if (float* slot = Slot(id, AnimatorParameterKind::Float)) *slot = value;
}

void Animator::SetBool(int id, bool value) {
  if (float* slot = Slot(id, AnimatorParameterKind::Bool)) *slot = value ? 1.0f : 0.0f;
}

void Animator::SetTrigger(int id) {
  if (float* slot = Slot(id, AnimatorParameterKind::Trigger)) *slot = 1.0f;
}

void Animator::ResetTrigger(int id) {
  if (float* slot = Slot(id, AnimatorParameterKind::Trigger)) *slot = 0.0f;
}

float Animator::GetFloat(int id) const {
  const float* slot = Slot(id, AnimatorParameterKind::Float);
  return slot ? *slot : 0.0f;
}

bool Animator::GetBool(int id) const {
  const float* slot = Slot(id, AnimatorParameterKind::Bool);
  return slot && *slot != 0.0f;
}

bool Animator::IsTriggerSet(int id) const {
  const float* slot = Slot(id, AnimatorParameterKind::Trigger);
  return slot && *slot != 0.0f;
}

int Animator::CurrentStateId() const {
  return controller_ ? controller_->LinkedStates()[static_cast<std::size_t>(current_)].id : 0;
}

const std::string& Animator::CurrentStateName() const {
  return controller_ ? controller_->States[static_cast<std::size_t>(current_)].Name : kNoState;
}

float Animator::Speed(int state) const { return controller_->States[static_cast<std::size_t>(state)].Speed; }

float Animator::NormalizedTime() const {
  const AnimationClip* clip = controller_->States[static_cast<std::size_t>(current_)].Clip.get();
  const float length = clip ? clip->Length() : 0.0f;
  // The time is not wrapped for looping states, so values above 1 count repeats: 3 seconds into a
  // 2 second clip gives 1.5. An exit time of 1.5 therefore waits for half of the second pass.
  return length > 0.0f ? currentTime_ / length : 1.0f;
}

bool Animator::Holds(const AnimatorController::Transition& transition) const {
  // An exit time of 0 means no waiting. A transition without conditions holds as soon as this test
  // passes.
  if (transition.exitTime > 0.0f && NormalizedTime() < transition.exitTime) return false;
  for (const AnimatorController::Condition& condition : controller_->ConditionsOf(transition)) {
    if (!ConditionHolds(condition, values_[static_cast<std::size_t>(condition.parameter)])) return false;
  }
  return true;
}

void Animator::Take(const AnimatorController::Transition& transition) {
  for (const AnimatorController::Condition& condition : controller_->ConditionsOf(transition)) {
    if (condition.test == AnimatorConditionTest::IsSet) values_[static_cast<std::size_t>(condition.parameter)] = 0.0f;
  }
  // A blend leaves current_ playing and starts the target beside it at time 0; Advance makes the
  // target current when the blend is over. Without a blend time the switch is immediate.
  if (transition.blendTime > 0.0f) {
    next_ = transition.target;
    nextTime_ = 0.0f;
    blendElapsed_ = 0.0f;
    blendTime_ = transition.blendTime;
  } else {
    current_ = transition.target;
    currentTime_ = 0.0f;
  }
}

void Animator::TakeFirstTransitionThatHolds() {
  for (const AnimatorController::Transition& transition : controller_->AnyState()) {
    // Without this skip, an any-state transition whose conditions stay true would restart its
    // target each time it is checked. The flag is not consulted for a state's own transitions.
    if (transition.target == current_ && !transition.canTransitionToSelf) continue;
    if (Holds(transition)) {
      Take(transition);
      return;
    }
  }
  for (const AnimatorController::Transition& transition : controller_->TransitionsOf(current_)) {
    if (Holds(transition)) {
      Take(transition);
      return;
    }
  }
}

void Animator::Advance(float delta) {
  if (!controller_) return;
  // State clocks run at the state's speed, but the blend clock below runs on the plain delta, so
  // speeds do not change how long a cross-fade lasts.
  currentTime_ += delta * Speed(current_);
  if (next_ >= 0) {
    nextTime_ += delta * Speed(next_);
    blendElapsed_ += delta;
    if (blendElapsed_ >= blendTime_) {
      current_ = next_;
      // Carries the target's clock over, so its clip continues where the fade left it instead of
      // jumping back to the start.
      currentTime_ = nextTime_;
      next_ = -1;
    }
  }
  // Comes after the fade may have ended, so a new transition can start in that same frame. While a
  // fade runs nothing is taken, and triggers set meanwhile wait.
  if (next_ < 0) TakeFirstTransitionThatHolds();

  bindings_.Sample(current_, currentTime_, AnimatorBindings::kFrom);
  if (next_ >= 0) {
    bindings_.Sample(next_, nextTime_, AnimatorBindings::kTo);
    // Take sets next_ only with a positive blend time, so the division is sound. With a blend time
    // of 0.5 and frames of 0.25 seconds, the weight is 0 in the frame that starts the fade and 0.5
    // in the next; the one after ends it.
    bindings_.Blend(std::clamp(blendElapsed_ / blendTime_, 0.0f, 1.0f));
  }
  bindings_.Write();
}

}  // namespace engine
