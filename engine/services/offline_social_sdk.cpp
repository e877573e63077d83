/*
 * Simulates SDK start-up with a countdown: Init queues the callbacks and starts it, Advance runs
 * it down and fires the completions. Until one run has succeeded, SetGameShown and
 * RecordActivation have no effect.
 */
#include "engine/services/offline_social_sdk.h"

#include <utility>

namespace engine {

void OfflineSocialSdk::Init(InitCompleted completed, GameVisibility visibility) {
  ++initCalls_;
  // Visibility callbacks stay registered for good, while a completion runs once and is dropped.
  if (visibility) visibilityCallbacks_.push_back(std::move(visibility));
  if (completed) pendingCompletions_.push_back(std::move(completed));
  if (!initializing_) {
    initializing_ = true;
    untilInitialized_ = kInitDelay;
  }
}

void OfflineSocialSdk::Advance(float realSeconds) {
  if (!initializing_) return;
  untilInitialized_ -= realSeconds;
  // The tolerance keeps rounding in the summed steps from costing one more call.
  if (untilInitialized_ > 1e-9) return;
  initializing_ = false;
  // Completions run after a failure too; IsInitialized tells the outcome.
  if (outcome_ == Outcome::Succeeds) initialized_ = true;
  // A completion may start another initialisation: it waits for its own delay.
  std::vector<InitCompleted> completions = std::move(pendingCompletions_);
  // A moved-from vector has unspecified contents, so it is emptied before completions can add to
  // it.
  pendingCompletions_.clear();
  for (const InitCompleted& completed : completions) completed();
}

void OfflineSocialSdk::SetGameShown(bool shown) {
  if (!initialized_ || shown == gameShown_) return;
  gameShown_ = shown;
  // Copied: a callback may register another one.
  const std::vector<GameVisibility> callbacks = visibilityCallbacks_;
  for (const GameVisibility& callback : callbacks) callback(shown);
}

bool OfflineSocialSdk::RecordActivation() {
  if (!initialized_) return false;
  ++activations_;
  return true;
}

}  // namespace engine
