#pragma once

#include "engine/routines/waits.h"
#include "engine/tween/tween_handles.h"

namespace engine {

// `co_await WaitForCompletion(sequence)`: resumes in the routine phase of the first frame after the sequence
// completed or was killed.
inline auto WaitForCompletion(SequenceHandle sequence) {
  return WaitUntil([sequence] { return !sequence.IsActive(); });
}
inline auto WaitForCompletion(TweenHandle tween) {
  return WaitUntil([tween] { return !tween.IsActive(); });
}

}  // namespace engine
