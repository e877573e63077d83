#pragma once

#include <cstddef>

namespace engine {

// Memory for coroutine frames (stepped routines and asynchronous methods) and for the state a task shares with
// its awaiters, recycled per thread by size class (64-byte steps up to 4 KiB), so that starting one in steady play
// allocates nothing. Blocks live as long as their user; the recycled memory stays with the thread until it ends.
// Under AddressSanitizer every block is fresh memory, so that a use of a finished coroutine's frame is still caught.
class FrameRecycler {
 public:
  static void* Allocate(std::size_t size);
  static void Release(void* frame, std::size_t size) noexcept;
  // Whether released frames are handed out again (false under AddressSanitizer).
  static bool Recycles();

  // Books of the calling thread: blocks handed out and not yet released, and blocks ever taken from the heap.
  static std::size_t BlocksInUse();
  static std::size_t HeapBlocksTaken();
};

// A promise type deriving from this gets its coroutine frame from the recycler.
struct RecycledFrame {
  static void* operator new(std::size_t size) { return FrameRecycler::Allocate(size); }
  static void operator delete(void* frame, std::size_t size) noexcept { FrameRecycler::Release(frame, size); }
};

// For std::allocate_shared: the object and its control block come from the recycler.
template <class T>
struct RecycledAllocator {
  using value_type = T;
  RecycledAllocator() = default;
  template <class U>
  RecycledAllocator(const RecycledAllocator<U>&) noexcept {}
  T* allocate(std::size_t count) { return static_cast<T*>(FrameRecycler::Allocate(count * sizeof(T))); }
  void deallocate(T* block, std::size_t count) noexcept { FrameRecycler::Release(block, count * sizeof(T)); }
  template <class U>
  friend bool operator==(const RecycledAllocator&, const RecycledAllocator<U>&) noexcept {
    return true;
  }
};

}  // namespace engine
