#pragma once

#include "game/core/singleton_behaviour.h"

namespace game {

// The run's sound switch. The volume it sets is the engine's global one, heard by every source of every scene.
class GlobalAudioListener : public SingletonBehaviour<GlobalAudioListener> {
 public:
  // Deliberately named the other way round, as the settings call it: true turns the sound on (volume 1), false
  // turns it off (volume 0).
  void TurnOffSound(bool value);
};

}  // namespace game
