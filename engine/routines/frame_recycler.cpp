#include "engine/routines/frame_recycler.h"

#include <array>
#include <new>

namespace engine {
namespace {

#if defined(__SANITIZE_ADDRESS__)
constexpr bool kRecycle = false;
#elif defined(__has_feature)
#if __has_feature(address_sanitizer)
constexpr bool kRecycle = false;
#else
constexpr bool kRecycle = true;
#endif
#else
constexpr bool kRecycle = true;
#endif

constexpr std::size_t kStep = 64;
constexpr std::size_t kClasses = 64;

struct FreeBlock {
  FreeBlock* next;
};

// Trivially destructible, so it stays usable while the thread's other objects are destroyed; once closed,
// released frames go straight back to the heap.
struct FreeLists {
  std::array<FreeBlock*, kClasses> heads{};
  bool closed = false;
  std::size_t inUse = 0;
  std::size_t heapTaken = 0;
};
thread_local FreeLists lists;

struct ListsCloser {
  ~ListsCloser() {
    lists.closed = true;
    for (FreeBlock*& head : lists.heads) {
      while (head) {
        FreeBlock* block = head;
        head = block->next;
        ::operator delete(block);
      }
    }
  }
};
thread_local ListsCloser closer;

// The class of a frame of `size` bytes, or kClasses when it is not recycled.
std::size_t ClassOf(std::size_t size) {
  if (!kRecycle || size == 0) return kClasses;
  const std::size_t index = (size + kStep - 1) / kStep - 1;
  return index < kClasses ? index : kClasses;
}

}  // namespace

void* FrameRecycler::Allocate(std::size_t size) {
  const std::size_t index = ClassOf(size);
  if (index == kClasses || lists.closed) {
    void* block = ::operator new(size);
    ++lists.heapTaken;
    ++lists.inUse;
    return block;
  }
  static_cast<void>(&closer);  // its destructor frees the lists when the thread ends
  if (FreeBlock* block = lists.heads[index]) {
    lists.heads[index] = block->next;
    ++lists.inUse;
    return block;
  }
  void* block = ::operator new((index + 1) * kStep);
  ++lists.heapTaken;
  ++lists.inUse;
  return block;
}

void FrameRecycler::Release(void* frame, std::size_t size) noexcept {
  --lists.inUse;
  const std::size_t index = ClassOf(size);
  if (index == kClasses || lists.closed) {
    ::operator delete(frame);
    return;
  }
  auto* block = static_cast<FreeBlock*>(frame);
  block->next = lists.heads[index];
  lists.heads[index] = block;
}

bool FrameRecycler::Recycles() { return kRecycle; }
std::size_t FrameRecycler::BlocksInUse() { return lists.inUse; }
std::size_t FrameRecycler::HeapBlocksTaken() { return lists.heapTaken; }

}  // namespace engine
