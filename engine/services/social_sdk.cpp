/*
 * Passes an app activation on to the observers, in the order added, only when RecordActivation
 * returns true; ids count up from 1 and are not reused.
 */
#include "engine/services/social_sdk.h"

namespace engine {

void SocialSdk::ActivateApp() {
  if (!RecordActivation()) return;
  for (const auto& [id, observer] : activationObservers_) observer();
}

SocialSdk::ObserverId SocialSdk::AddActivationObserver(std::function<void()> observer) {
  activationObservers_.emplace_back(nextObserverId_, std::move(observer));
  return nextObserverId_++;
}

void SocialSdk::RemoveActivationObserver(ObserverId id) {
  std::erase_if(activationObservers_, [id](const auto& entry) { return entry.first == id; });
}

}  // namespace engine
