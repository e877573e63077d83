#pragma once

#include <cstddef>
#include <cstdint>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "engine/animation/animator_bindings.h"
#include "engine/animation/animator_controller.h"
#include "engine/scene/component.h"

namespace engine {

class Animators;

// Plays an animator controller on its object: holds the controller's parameters, runs its state graph and poses
// the objects below that the clips animate. It advances once per frame, in phase (f) before the tweens, by the
// scaled frame delta, while it is enabled on an active object.
//
// Parameters and states are addressed by ids: StringToHash of their names, computed once by the caller.
// An id the controller does not declare, or declares as another kind, is ignored by the setters and reads as
// 0 / false. Each time the animator is enabled (and when its controller is set) it starts over: parameters at
// their defaults, in the first state. Each frame it (1) advances the playing states and any cross-fade, (2) when
// no cross-fade is running, takes the first transition whose conditions hold, any-state transitions first, and
// clears the triggers that transition tested, (3) samples the state (or blends the two of a cross-fade by the
// share of the blend time gone) and writes the pose. A trigger no transition takes stays set.
class Animator : public Component {
 public:
  // 32-bit FNV-1a of the name's bytes: the same id in every run and every build.
  static constexpr int StringToHash(std::string_view name) {
    std::uint32_t hash = 2166136261u;
    for (const char c : name) {
      hash ^= static_cast<unsigned char>(c);
      hash *= 16777619u;
    }
    return static_cast<int>(hash);
  }

  Animator() = default;
  ~Animator() override;

  // A linked controller (AnimatorController::Link), or null for none; an unlinked one is refused with an error
  // line. The objects its clips animate are found now when the animator is enabled, else when it next is.
  void SetController(std::shared_ptr<const AnimatorController> controller);
  const std::shared_ptr<const AnimatorController>& Controller() const { return controller_; }

  void SetFloat(int id, float value);
  void SetBool(int id, bool value);
  void SetTrigger(int id);
  void ResetTrigger(int id);
  float GetFloat(int id) const;
  bool GetBool(int id) const;
  bool IsTriggerSet(int id) const;

  // The state playing (the one being left during a cross-fade); 0 and "" without a controller.
  int CurrentStateId() const;
  const std::string& CurrentStateName() const;
  bool IsInTransition() const { return next_ >= 0; }

 protected:
  void OnEnable() override;
  void OnDisable() override;

 private:
  friend class Animators;

  void Advance(float delta);
  void StartOver();
  void Bind();
  // The parameter's value slot when the controller declares `id` as `kind`, else null.
  float* Slot(int id, AnimatorParameterKind kind);
  const float* Slot(int id, AnimatorParameterKind kind) const;
  float Speed(int state) const;
  // How many lengths of its clip the playing state has played; a state without length counts as played through.
  float NormalizedTime() const;
  bool Holds(const AnimatorController::Transition& transition) const;
  void Take(const AnimatorController::Transition& transition);
  void TakeFirstTransitionThatHolds();

  std::shared_ptr<const AnimatorController> controller_;
  std::vector<float> values_;  // parallel to the controller's parameters; bools and triggers as 0 or 1
  AnimatorBindings bindings_;
  bool bound_ = false;

  int current_ = 0;
  float currentTime_ = 0.0f;  // seconds of clip time
  int next_ = -1;             // the state a cross-fade leads to; -1 when none runs
  float nextTime_ = 0.0f;
  float blendElapsed_ = 0.0f;
  float blendTime_ = 0.0f;

  // Set while the animator is on the engine's list.
  Animators* list_ = nullptr;
  std::size_t slot_ = 0;
};

}  // namespace engine
