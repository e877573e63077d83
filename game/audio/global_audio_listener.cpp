/*
 * Maps the sound switch to full or zero volume on the engine's audio.
 */
#include "game/audio/global_audio_listener.h"

#include "engine/audio/audio.h"
#include "engine/runtime/engine.h"

namespace game {

void GlobalAudioListener::TurnOffSound(bool value) { GetEngine().GetAudio().SetVolume(value ? 1.0f : 0.0f); }

}  // namespace game
