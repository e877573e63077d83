// Desktop backend: stopping on SIGINT and SIGTERM. (see stop_signals.h)

#include "engine/backends/desktop/stop_signals.h"

#include <atomic>

namespace engine {

namespace {

// Process-wide on purpose: a signal handler can reach nothing else safely.
std::atomic<bool> stopRequested{false};
static_assert(std::atomic<bool>::is_always_lock_free);

void NoteStop(int) { stopRequested.store(true); }

void Install(int signal, struct sigaction& previous) {
  struct sigaction action{};
  action.sa_handler = NoteStop;
  sigemptyset(&action.sa_mask);
  // No SA_RESTART: a sleep or wait the signal interrupts returns, so the loop sees the request at once. The
  // handler resets itself, so a second signal stops a teardown that hangs.
  action.sa_flags = SA_RESETHAND;
  sigaction(signal, &action, &previous);
}

}  // namespace

StopSignals::StopSignals() {
  stopRequested.store(false);
  Install(SIGINT, previousInterrupt_);
  Install(SIGTERM, previousTerminate_);
}

StopSignals::~StopSignals() {
  sigaction(SIGINT, &previousInterrupt_, nullptr);
  sigaction(SIGTERM, &previousTerminate_, nullptr);
}

bool StopSignals::Requested() const { return stopRequested.load(); }

}  // namespace engine
