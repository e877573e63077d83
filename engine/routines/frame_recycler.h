#pragma once

#include <cstddef>

namespace engine {

// Memory for the frames of stepped routines, recycled per thread by size class (64-byte steps up to 4 KiB), so
// that starting a routine in steady play allocates nothing. Frames live as long as their routine; the recycled
// memory stays with the thread until it ends. Under AddressSanitizer every frame gets fresh memory, so that a
// use of a finished routine's frame is still caught.
class FrameRecycler {
 public:
  static void* Allocate(std::size_t size);
  static void Release(void* frame, std::size_t size) noexcept;
  // Whether released frames are handed out again (false under AddressSanitizer).
  static bool Recycles();
};

}  // namespace engine
