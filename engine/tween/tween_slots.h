#pragma once

#include <cstdint>
#include <functional>
#include <memory>
#include <optional>
#include <vector>

#include "engine/scene/object.h"
#include "engine/tween/ease.h"
#include "engine/tween/slot_pool.h"
#include "engine/tween/value_track.h"

namespace engine::tween_internal {

// Waiting: created, not updated yet (start value not captured). Complete and Killed are final.
enum class PlayState : std::uint8_t { Waiting, Playing, Complete, Killed };

inline bool IsLive(PlayState state) { return state == PlayState::Waiting || state == PlayState::Playing; }

struct TweenSlot {
  PlayState state = PlayState::Killed;
  Ease ease = Ease::Linear;
  const void* target = nullptr;
  std::function<bool()> alive;  // empty: the target outlives the tween
  std::shared_ptr<const Lifetime> lifetime;  // empty: the same
  AnyTrack track;
  double elapsed = 0;
  double duration = 0;
  std::optional<SlotRef> sequence;  // the sequence that plays this tween, if any
};

struct SequenceEntry {
  double at = 0;
  SlotRef tween;
};

struct SequenceSlot {
  PlayState state = PlayState::Killed;
  double elapsed = 0;
  double duration = 0;                 // end of the latest-ending tween inserted
  std::vector<SequenceEntry> entries;  // by start time; entries of ended tweens stay, their refs go stale
  int liveTweens = 0;
  PlayState lastTweenOutcome = PlayState::Complete;
};

}  // namespace engine::tween_internal
