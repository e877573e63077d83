// Desktop backend: vibration. (see haptic_rumble.h)

#include "engine/backends/desktop/haptic_rumble.h"

#include <string>

#include <SDL2/SDL.h>

#include "engine/input/input.h"
#include "engine/services/log.h"

namespace engine {

struct HapticRumble::Device {
  SDL_Haptic* haptic = nullptr;
};

namespace {

// The first device that can rumble, or null with the reason.
SDL_Haptic* OpenRumble(std::string& reason) {
  if (SDL_InitSubSystem(SDL_INIT_HAPTIC) != 0) {
    reason = SDL_GetError();
    return nullptr;
  }
  if (SDL_NumHaptics() <= 0) {
    reason = "none found";
    SDL_QuitSubSystem(SDL_INIT_HAPTIC);
    return nullptr;
  }
  SDL_Haptic* haptic = SDL_HapticOpen(0);
  if (haptic && SDL_HapticRumbleInit(haptic) == 0) return haptic;
  reason = SDL_GetError();
  if (haptic) SDL_HapticClose(haptic);
  SDL_QuitSubSystem(SDL_INIT_HAPTIC);
  return nullptr;
}

}  // namespace

HapticRumble::HapticRumble(Input& input) : device_(std::make_shared<Device>()) {
  std::string reason;
  device_->haptic = OpenRumble(reason);
  if (!device_->haptic) {
    Log::Info("no haptic device: vibration is silent (" + reason + ")");
    return;
  }
  const char* name = SDL_HapticName(0);
  Log::Info(std::string("vibration rumbles ") + (name ? name : "the haptic device"));
  input.AddVibrationObserver([weak = std::weak_ptr<Device>(device_)] {
    if (const auto device = weak.lock()) SDL_HapticRumblePlay(device->haptic, kStrength, kMilliseconds);
  });
}

HapticRumble::~HapticRumble() {
  if (!device_->haptic) return;
  SDL_HapticClose(device_->haptic);
  SDL_QuitSubSystem(SDL_INIT_HAPTIC);
}

bool HapticRumble::HasDevice() const { return device_->haptic != nullptr; }

}  // namespace engine
