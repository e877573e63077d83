#pragma once

#include <coroutine>

namespace engine {

// An asynchronous method's entry in the list of frames that are freed if they are still suspended when the engine
// ends. The entry lives in the method's promise and links itself in and out, so starting and ending an
// asynchronous method allocates nothing.
class TrackedFrame {
 public:
  explicit TrackedFrame(std::coroutine_handle<> frame);
  ~TrackedFrame();
  TrackedFrame(const TrackedFrame&) = delete;
  TrackedFrame& operator=(const TrackedFrame&) = delete;

  // Destroys every tracked frame; destroying one may end others, which leave the list as they go.
  static void DestroyAll();

 private:
  void Unlink();

  std::coroutine_handle<> frame_;
  TrackedFrame* previous_ = nullptr;
  TrackedFrame* next_ = nullptr;
  bool linked_ = false;
};

}  // namespace engine
