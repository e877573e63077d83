// Desktop backend: stopping on SIGINT and SIGTERM.
// Implements: handlers that only note the request, so the frame loop ends and tears down in order on the main
// thread. Limits: POSIX; one at a time per process; a second signal while the first is handled ends the
// process the default way. Depends on nothing but the C library.

#pragma once

#include <csignal>

namespace engine {

// While it lives, SIGINT and SIGTERM ask the windowed run to end instead of killing the process mid-frame.
class StopSignals {
 public:
  StopSignals();
  ~StopSignals();
  StopSignals(const StopSignals&) = delete;
  StopSignals& operator=(const StopSignals&) = delete;

  // True once either signal arrived since this object was made.
  bool Requested() const;

 private:
  struct sigaction previousInterrupt_{};
  struct sigaction previousTerminate_{};
};

}  // namespace engine
