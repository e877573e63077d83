#pragma once

#include <memory>

namespace engine {

// Long work that the frame loop advances once per frame (scene loads and unloads), with progress 0..1 and a done
// flag; an operation that failed is done as well. Coroutines wait for it with
// `co_await WaitUntil([op] { return op->IsDone(); })` or `co_await *op`.
class AsyncOperation {
 public:
  virtual ~AsyncOperation() = default;
  float Progress() const { return progress_; }
  bool IsDone() const { return done_; }
  bool Failed() const { return failed_; }

 protected:
  friend class Engine;
  // One frame's share of the work.
  virtual void Step() = 0;
  void SetProgress(float progress) { progress_ = progress; }
  void MarkDone() {
    progress_ = 1.0f;
    done_ = true;
  }
  void MarkFailed() {
    failed_ = true;
    MarkDone();
  }

 private:
  float progress_ = 0.0f;
  bool done_ = false;
  bool failed_ = false;
};

}  // namespace engine
