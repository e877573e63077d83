/*
 * Takes and releases frames through the recycler's static calls and checks what comes back:
 * distinct, aligned, writable blocks, reuse within a size class, and counts that add up. Allocate
 * and Release form pairs given the same size. The counters are static too, so tests compare with a
 * reading taken beforehand instead of an absolute number.
 */
#include "engine/routines/frame_recycler.h"

#include <cstdint>
#include <cstring>
#include <new>
#include <vector>

#include <gtest/gtest.h>

namespace engine {
namespace {

TEST(FrameRecycler, FramesInUseAreDistinctAlignedAndWritable) {
  std::vector<void*> frames;
  for (const std::size_t size : {1u, 63u, 64u, 65u, 500u, 4096u, 5000u}) {
    for (int i = 0; i < 3; ++i) {
      void* frame = FrameRecycler::Allocate(size);
      ASSERT_NE(frame, nullptr);
      EXPECT_EQ(reinterpret_cast<std::uintptr_t>(frame) % __STDCPP_DEFAULT_NEW_ALIGNMENT__, 0u);
      std::memset(frame, 0xab, size);
      frames.push_back(frame);
      for (std::size_t j = 0; j + 1 < frames.size(); ++j) EXPECT_NE(frames[j], frame);
    }
  }
  // Release is given the size its frame was allocated with, so this loop walks the sizes in the
  // same order as the one above.
  std::size_t index = 0;
  for (const std::size_t size : {1u, 63u, 64u, 65u, 500u, 4096u, 5000u}) {
    for (int i = 0; i < 3; ++i) FrameRecycler::Release(frames[index++], size);
  }
}

TEST(FrameRecycler, AReleasedFrameServesTheNextOfItsSizeClass) {
  if (!FrameRecycler::Recycles()) GTEST_SKIP() << "AddressSanitizer builds hand out fresh memory";
  void* first = FrameRecycler::Allocate(200);
  FrameRecycler::Release(first, 200);
  const std::size_t taken = FrameRecycler::HeapBlocksTaken();
  void* second = FrameRecycler::Allocate(230);  // the same 64-byte class
  EXPECT_EQ(FrameRecycler::HeapBlocksTaken(), taken);
  // 300 rounds up to 320, a class apart from the 256 that serves both 200 and 230, so one new
  // block is needed.
  void* larger = FrameRecycler::Allocate(300);
  EXPECT_EQ(FrameRecycler::HeapBlocksTaken(), taken + 1);
  FrameRecycler::Release(second, 230);
  FrameRecycler::Release(larger, 300);
}

TEST(FrameRecycler, BlocksInUseCountEveryFrameUntilItIsReleased) {
  const std::size_t before = FrameRecycler::BlocksInUse();
  void* recycled = FrameRecycler::Allocate(100);
  void* oversized = FrameRecycler::Allocate(5000);
  EXPECT_EQ(FrameRecycler::BlocksInUse(), before + 2);
  FrameRecycler::Release(recycled, 100);
  FrameRecycler::Release(oversized, 5000);
  EXPECT_EQ(FrameRecycler::BlocksInUse(), before);
}

}  // namespace
}  // namespace engine
