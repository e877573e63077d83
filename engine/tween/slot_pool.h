#pragma once

#include <cstddef>
#include <cstdint>
#include <deque>
#include <limits>

namespace engine::tween_internal {

// Names one use of a pool slot: a stale reference (its slot has since been reused) no longer matches.
struct SlotRef {
  std::uint32_t index = 0;
  std::uint32_t generation = 0;
};

// Recycling storage for tweens and sequences. Slots keep their address when the pool grows (a deque) so a
// callback may create tweens while another tween is being updated. Freed slots are reused oldest first, which
// keeps the outcome of a finished tween readable through its handle for as long as possible.
template <class Slot>
class SlotPool {
 public:
  SlotRef Acquire() {
    std::uint32_t index = freeHead_;
    if (index == kNone) {
      index = static_cast<std::uint32_t>(cells_.size());
      cells_.emplace_back();
    } else {
      freeHead_ = cells_[index].nextFree;
      if (freeHead_ == kNone) freeTail_ = kNone;
    }
    Cell& cell = cells_[index];
    if (++cell.generation == 0) ++cell.generation;  // 0 stays reserved for the empty handle
    return {index, cell.generation};
  }

  void Release(std::uint32_t index) {
    cells_[index].nextFree = kNone;
    if (freeTail_ == kNone) {
      freeHead_ = index;
    } else {
      cells_[freeTail_].nextFree = index;
    }
    freeTail_ = index;
  }

  // The slot `ref` names, or null once the slot has been reused.
  Slot* Find(SlotRef ref) {
    if (ref.index >= cells_.size() || cells_[ref.index].generation != ref.generation) return nullptr;
    return &cells_[ref.index].slot;
  }
  const Slot* Find(SlotRef ref) const { return const_cast<SlotPool*>(this)->Find(ref); }

  Slot& operator[](std::uint32_t index) { return cells_[index].slot; }
  std::size_t Size() const { return cells_.size(); }

 private:
  static constexpr std::uint32_t kNone = std::numeric_limits<std::uint32_t>::max();

  struct Cell {
    Slot slot;
    std::uint32_t generation = 0;
    std::uint32_t nextFree = kNone;
  };

  std::deque<Cell> cells_;
  std::uint32_t freeHead_ = kNone;
  std::uint32_t freeTail_ = kNone;
};

}  // namespace engine::tween_internal
