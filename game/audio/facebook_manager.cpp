/*
 * Activates an SDK that is already initialised, or starts it and leaves activation to the
 * callback.
 */
#include "game/audio/facebook_manager.h"

#include "engine/services/log.h"
#include "engine/services/social_sdk.h"

namespace game {

void FacebookManager::Awake() {
  SingletonBehaviour<FacebookManager>::Awake();
  engine::Engine& engine = GetEngine();
  engine::SocialSdk& sdk = engine.GetSocialSdk();
  if (sdk.IsInitialized()) {
    sdk.ActivateApp();
    return;
  }
  // The lambdas capture the engine by reference and not the component, so the engine has to
  // outlive them.
  sdk.Init([&engine] { InitCallback(engine); }, [&engine](bool isGameShown) { OnHideGame(engine, isGameShown); });
}

void FacebookManager::InitCallback(engine::Engine& engine) {
  engine::SocialSdk& sdk = engine.GetSocialSdk();
  if (sdk.IsInitialized()) {
    sdk.ActivateApp();
  } else {
    engine::Log::Info("Failed to Initialize the Facebook SDK");
  }
}

void FacebookManager::OnHideGame(engine::Engine& engine, bool isGameShown) {
  // Showing the game again sets the scale to 1, whatever it was before.
  engine.SetTimeScale(isGameShown ? 1.0f : 0.0f);
}

}  // namespace game
