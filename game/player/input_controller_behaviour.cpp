#include "game/player/input_controller_behaviour.h"

#include "engine/runtime/engine.h"
#include "engine/services/settings_store.h"

namespace game {

void InputControllerBehaviour::Vibrate() {
  // Read from the store directly: a missing key means "off", not an error.
  const engine::SettingsStore& store = engine::SettingsStore::Current();
  if (store.HasKey("Vibration") && store.GetInt("Vibration") == 1) GetEngine().GetInput().Vibrate();
}

void InputControllerBehaviour::TouchOccurred() { TouchBegan.Raise(); }

}  // namespace game
