/*
 * Plays tweens and sequences from one creation-ordered list, scheduled_, while their state lives
 * in two slot pools. Creating either one takes a slot, resets it and lists it; Advance then steps
 * the listed items, and a sequence steps the tweens inside it. Each tween ends through EndTween,
 * which settles activeCount_ and the live count of its sequence, while ending an emptied sequence
 * is left to the callers. Refs in the list and in sequence entries can go stale, so they are
 * resolved through LiveTween or LiveSequence before use.
 */
#include "engine/tween/tweener.h"

#include <algorithm>
#include <cmath>
#include <stdexcept>
#include <utility>

namespace engine {

using tween_internal::IsLive;
using tween_internal::SequenceEntry;
using tween_internal::ShakeTrack;
using tween_internal::Track;

// The functor check comes before Acquire, so that throw leaves no slot taken and no count changed.
// The slot may have served an earlier tween, so its fields are all set anew.
template <class TrackType>
TweenHandle Tweener::Create(TweenTarget target, TrackType track, float duration) {
  if (!track.get || !track.set) throw std::invalid_argument("a tween needs both a getter and a setter");
  const SlotRef ref = tweens_.Acquire();
  TweenSlot& tween = tweens_[ref.index];
  tween.state = PlayState::Waiting;
  tween.ease = Ease::Linear;
  tween.target = target.key;
  tween.alive = std::move(target.alive);
  tween.lifetime = std::move(target.lifetime);
  tween.track = std::move(track);
  tween.elapsed = 0;
  // Zero, negative and NaN durations all become 0, which StepTween completes on its first step.
  tween.duration = duration > 0.0f ? duration : 0.0;
  tween.sequence.reset();
  scheduled_.push_back({ref, false});
  ++activeCount_;
  return TweenHandle(this, ref);
}

TweenHandle Tweener::FloatTo(TweenTarget target, std::function<float()> get, std::function<void(float)> set,
                             float end, float duration) {
  return Create(std::move(target), Track<float>{std::move(get), std::move(set), {}, end}, duration);
}

TweenHandle Tweener::Vec3To(TweenTarget target, std::function<glm::vec3()> get,
                            std::function<void(glm::vec3)> set, glm::vec3 end, float duration) {
  return Create(std::move(target), Track<glm::vec3>{std::move(get), std::move(set), {}, end}, duration);
}

TweenHandle Tweener::QuatTo(TweenTarget target, std::function<glm::quat()> get,
                            std::function<void(glm::quat)> set, glm::quat end, float duration) {
  const float length = glm::length(end);
  if (!(length > 0.0f) || !std::isfinite(length)) {
    throw std::invalid_argument("a rotation tween needs a non-zero, finite end rotation");
  }
  return Create(std::move(target), Track<glm::quat>{std::move(get), std::move(set), {}, end}, duration);
}

TweenHandle Tweener::ShakeVec3(TweenTarget target, std::function<glm::vec3()> get,
                               std::function<void(glm::vec3)> set, glm::vec3 strength, float duration, int vibrato,
                               float randomness, const RandomRange& random) {
  if (!random) throw std::invalid_argument("a shake needs a random source");
  ShakeTrack track{std::move(get), std::move(set), {}, {}};
  // The path is built before Create checks the getter and setter, so a call missing one of them
  // throws only after the random numbers are drawn.
  BuildShakePath(strength, vibrato, randomness, random, track.path);
  return Create(std::move(target), std::move(track), duration);
}

SequenceHandle Tweener::NewSequence() {
  const SlotRef ref = sequences_.Acquire();
  SequenceSlot& sequence = sequences_[ref.index];
  sequence.state = PlayState::Waiting;
  sequence.elapsed = 0;
  sequence.duration = 0;
  sequence.entries.clear();
  sequence.liveTweens = 0;
  sequence.lastTweenOutcome = PlayState::Complete;
  scheduled_.push_back({ref, true});
  ++activeCount_;
  return SequenceHandle(this, ref);
}

// A tween inserted since the last Advance still has its own item in scheduled_. The test on
// tween->sequence leaves it to the sequence branch, which also ends the sequence if that empties
// it.
void Tweener::KillByTarget(const void* target, bool complete) {
  const auto matches = [target](const TweenSlot& tween) { return tween.target == target; };
  for (const Scheduled& item : scheduled_) {
    if (item.sequence) {
      if (SequenceSlot* sequence = LiveSequence(item.ref)) {
        EndTweensInside(*sequence, matches, complete);
        EndSequenceIfEmptied(item.ref);
      }
    } else if (TweenSlot* tween = LiveTween(item.ref); tween && !tween->sequence && matches(*tween)) {
      if (complete) {
        CompleteTween(item.ref, *tween);
      } else {
        EndTween(item.ref, *tween, PlayState::Killed);
      }
    }
  }
}

// Items that end during the walk stay listed until it is over, because erasing would invalidate
// the loop; LiveTween and LiveSequence skip them. A delta of 0 still steps the items, so start
// values are captured and zero-length tweens complete.
void Tweener::Advance(float scaledDelta) {
  const double delta = scaledDelta > 0.0f ? scaledDelta : 0.0;
  for (const Scheduled& item : scheduled_) {
    if (item.sequence) {
      if (SequenceSlot* sequence = LiveSequence(item.ref)) StepSequence(item.ref, *sequence, delta);
    } else if (TweenSlot* tween = LiveTween(item.ref); tween && !tween->sequence) {
      StepTween(item.ref, *tween, tween->elapsed + delta);
    }
  }
  // This also drops live tweens that now belong to a sequence. The remaining items keep their
  // order, and with it the order of writes.
  std::erase_if(scheduled_, [this](const Scheduled& item) { return !IsScheduled(item); });
}

// Find rejects a ref whose slot was reused; the state check rejects a tween that has ended but
// whose slot has not been reused yet.
Tweener::TweenSlot* Tweener::LiveTween(SlotRef ref) {
  TweenSlot* tween = tweens_.Find(ref);
  return tween && IsLive(tween->state) ? tween : nullptr;
}

Tweener::SequenceSlot* Tweener::LiveSequence(SlotRef ref) {
  SequenceSlot* sequence = sequences_.Find(ref);
  return sequence && IsLive(sequence->state) ? sequence : nullptr;
}

bool Tweener::IsScheduled(const Scheduled& item) {
  if (item.sequence) return LiveSequence(item.ref) != nullptr;
  const TweenSlot* tween = LiveTween(item.ref);
  return tween && !tween->sequence;  // a sequence plays the tweens inside it
}

// Takes the new absolute time, not a step. The target is checked first because capturing calls the
// getter. At 0.5 of 2 seconds Evaluate gets 0.25; a zero duration takes the completing branch, so
// the division never sees 0.
void Tweener::StepTween(SlotRef ref, TweenSlot& tween, double elapsed) {
  if (EndIfTargetGone(ref, tween)) return;
  if (tween.state == PlayState::Waiting) {
    CaptureStart(tween.track);
    tween.state = PlayState::Playing;
  }
  if (elapsed >= tween.duration) {
    FinishCompleted(ref, tween);
  } else {
    tween.elapsed = elapsed;
    WriteProgress(tween.track, Evaluate(tween.ease, static_cast<float>(elapsed / tween.duration)));
  }
}

void Tweener::StepSequence(SlotRef ref, SequenceSlot& sequence, double delta) {
  sequence.state = PlayState::Playing;
  sequence.elapsed += delta;
  for (const SequenceEntry& entry : sequence.entries) {
    if (entry.at > sequence.elapsed) break;  // entries are ordered by start time
    if (TweenSlot* tween = LiveTween(entry.tween)) StepTween(entry.tween, *tween, sequence.elapsed - entry.at);
  }
  if (sequence.liveTweens == 0) {
    EndSequence(ref, sequence, sequence.entries.empty() ? PlayState::Complete : sequence.lastTweenOutcome);
  }
}

// When this returns true the tween has been ended and its slot released, so the caller must stop
// working on it.
bool Tweener::EndIfTargetGone(SlotRef ref, TweenSlot& tween) {
  const bool gone = (tween.lifetime && !tween.lifetime->alive) || (tween.alive && !tween.alive());
  if (!gone) return false;
  EndTween(ref, tween, PlayState::Killed);
  return true;
}

// If the target has gone, the tween ends killed and nothing is written, even though completion was
// asked for.
void Tweener::CompleteTween(SlotRef ref, TweenSlot& tween) {
  if (EndIfTargetGone(ref, tween)) return;
  // A shake's end value is its start value, so even a tween that never ran needs its start.
  if (tween.state == PlayState::Waiting) CaptureStart(tween.track);
  FinishCompleted(ref, tween);
}

// The end value has to be written before EndTween, which empties the track.
void Tweener::FinishCompleted(SlotRef ref, TweenSlot& tween) {
  tween.elapsed = tween.duration;
  WriteEnd(tween.track);
  EndTween(ref, tween, PlayState::Complete);
}

// Needs a live tween, since a second call would lower the counts twice. It does not end an emptied
// sequence, because StepSequence or EndTweensInside may still be walking the entries.
void Tweener::EndTween(SlotRef ref, TweenSlot& tween, PlayState outcome) {
  tween.state = outcome;
  // Let go of the caller's functors now rather than when the slot is reused.
  tween.track = {};
  tween.alive = nullptr;
  tween.lifetime.reset();
  --activeCount_;
  if (tween.sequence) {
    SequenceSlot& sequence = sequences_[tween.sequence->index];  // a sequence outlives the tweens it plays
    --sequence.liveTweens;
    sequence.lastTweenOutcome = outcome;
  }
  tweens_.Release(ref.index);
}

void Tweener::EndSequence(SlotRef ref, SequenceSlot& sequence, PlayState outcome) {
  sequence.state = outcome;
  --activeCount_;
  sequences_.Release(ref.index);
}

// A sequence without entries is left alone, as tweens may still be added. Killing the only tween
// of a waiting sequence leaves one entry and no live tween, so the sequence ends killed and
// refuses further inserts.
void Tweener::EndSequenceIfEmptied(SlotRef ref) {
  SequenceSlot* sequence = LiveSequence(ref);
  if (sequence && !sequence->entries.empty() && sequence->liveTweens == 0) {
    EndSequence(ref, *sequence, sequence->lastTweenOutcome);
  }
}

template <class Matches>
void Tweener::EndTweensInside(SequenceSlot& sequence, Matches matches, bool complete) {
  if (!complete) {
    for (const SequenceEntry& entry : sequence.entries) {
      if (TweenSlot* tween = LiveTween(entry.tween); tween && matches(*tween)) {
        EndTween(entry.tween, *tween, PlayState::Killed);
      }
    }
    return;
  }
  // Complete in the order the tweens would have ended, so the one ending last writes last.
  for (;;) {
    // Picks the earliest end among the matching live tweens, completes it and searches again. With
    // A at 0 for 3 seconds and B at 1 for 1 second, the ends are 3 and 2, so B goes first. Equal
    // ends keep entry order.
    const SequenceEntry* next = nullptr;
    TweenSlot* nextTween = nullptr;
    for (const SequenceEntry& entry : sequence.entries) {
      TweenSlot* tween = LiveTween(entry.tween);
      if (!tween || !matches(*tween)) continue;
      if (!next || entry.at + tween->duration < next->at + nextTween->duration) {
        next = &entry;
        nextTween = tween;
      }
    }
    if (!next) return;
    CompleteTween(next->tween, *nextTween);
  }
}

void Tweener::KillTween(SlotRef ref, bool complete) {
  TweenSlot* tween = LiveTween(ref);
  if (!tween) return;
  // Copied first, because the tween's slot is already released when the sequence is checked below.
  const std::optional<SlotRef> sequence = tween->sequence;
  if (complete) {
    CompleteTween(ref, *tween);
  } else {
    EndTween(ref, *tween, PlayState::Killed);
  }
  if (sequence) EndSequenceIfEmptied(*sequence);
}

// The outcome follows the flag alone: the sequence reads complete even if a tween inside was
// killed because its target had gone.
void Tweener::KillSequence(SlotRef ref, bool complete) {
  SequenceSlot* sequence = LiveSequence(ref);
  if (!sequence) return;
  EndTweensInside(*sequence, [](const TweenSlot&) { return true; }, complete);
  EndSequence(ref, *sequence, complete ? PlayState::Complete : PlayState::Killed);
}

bool Tweener::Insert(SlotRef sequenceRef, double at, SlotRef tweenRef) {
  SequenceSlot* sequence = LiveSequence(sequenceRef);
  TweenSlot* tween = LiveTween(tweenRef);
  if (!sequence || !tween || sequence->state != PlayState::Waiting || tween->state != PlayState::Waiting ||
      tween->sequence || !(at >= 0.0) || !std::isfinite(at)) {
    return false;
  }
  tween->sequence = sequenceRef;
  // An equal start time goes after those already there, so ties step in insertion order.
  // StepSequence relies on this sorting to stop early.
  const auto position = std::upper_bound(sequence->entries.begin(), sequence->entries.end(), at,
                                         [](double time, const SequenceEntry& entry) { return time < entry.at; });
  sequence->entries.insert(position, {at, tweenRef});
  ++sequence->liveTweens;
  // A 2 second tween at 1 ends at 3, so a sequence already 5 long stays at 5.
  sequence->duration = std::max(sequence->duration, at + tween->duration);
  return true;
}

bool Tweener::Append(SlotRef sequenceRef, SlotRef tweenRef) {
  const SequenceSlot* sequence = LiveSequence(sequenceRef);
  return sequence && Insert(sequenceRef, sequence->duration, tweenRef);
}

}  // namespace engine
