#pragma once

#include <cstdint>
#include <vector>

#include "engine/services/social_sdk.h"

namespace engine {

// The social SDK without a network: initialisation finishes after a short delay of real time, successfully or,
// when told to fail, not; activations are counted; and the game can be hidden and shown again as the SDK's own
// interface would, once the SDK is initialised.
class OfflineSocialSdk final : public SocialSdk {
 public:
  enum class Outcome { Succeeds, Fails };
  static constexpr float kInitDelay = 0.5f;

  explicit OfflineSocialSdk(Outcome outcome = Outcome::Succeeds) : outcome_(outcome) {}

  bool IsInitialized() const override { return initialized_; }
  // A call while an initialisation is under way joins it: its completion comes when that one finishes.
  void Init(InitCompleted completed, GameVisibility visibility) override;
  void Advance(float realSeconds) override;

  // Covers the game (false) or shows it again (true), telling every visibility callback. Does nothing before the
  // SDK is initialised (its interface cannot come up then) or when the game is already so.
  void SetGameShown(bool shown);
  bool GameShown() const { return gameShown_; }

  std::uint64_t Activations() const { return activations_; }
  // Initialisations started, joined ones included.
  std::uint64_t InitCalls() const { return initCalls_; }

 protected:
  bool RecordActivation() override;

 private:
  Outcome outcome_;
  bool initializing_ = false;
  bool initialized_ = false;
  double untilInitialized_ = 0.0;
  std::vector<InitCompleted> pendingCompletions_;
  std::vector<GameVisibility> visibilityCallbacks_;
  bool gameShown_ = true;
  std::uint64_t activations_ = 0;
  std::uint64_t initCalls_ = 0;
};

}  // namespace engine
