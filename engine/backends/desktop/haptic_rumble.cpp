// Desktop backend: vibration. (see haptic_rumble.h)

#include "engine/backends/desktop/haptic_rumble.h"

#include <string>

#include <SDL2/SDL.h>

#include "engine/input/input.h"
#include "engine/services/log.h"

namespace engine {

// Opens at most one rumble device at construction and gives the input an observer that plays it.
// Controllers are tried only after the haptic route fails, so at most one of the two pointers is
// ever set, and Rumble picks its call by which one. Each opener leaves its SDL subsystem running
// only when it succeeds. The destructor relies on this: a set pointer means one handle to close
// and one subsystem to stop.
struct HapticRumble::Device {
  SDL_Haptic* haptic = nullptr;
  SDL_GameController* controller = nullptr;
  std::string name;

  void Rumble() const {
    if (haptic) {
      SDL_HapticRumblePlay(haptic, kStrength, kMilliseconds);
    } else if (controller) {
      // SDL takes motor strength in 16 bits: 0.75 * 65535 = 49151.25, cut to 49151, sent to both
      // motors.
      const auto motor = static_cast<Uint16>(kStrength * 0xFFFF);
      SDL_GameControllerRumble(controller, motor, motor, kMilliseconds);
    }
  }
};

namespace {

// The first haptic device that can rumble, or null with the reason.
SDL_Haptic* OpenHaptic(std::string& reason) {
  if (SDL_InitSubSystem(SDL_INIT_HAPTIC) != 0) {
    reason = SDL_GetError();
    return nullptr;
  }
  // SDL reports failure as a negative count, which is handled here like an empty list.
  if (SDL_NumHaptics() <= 0) {
    reason = "none found";
    SDL_QuitSubSystem(SDL_INIT_HAPTIC);
    return nullptr;
  }
  SDL_Haptic* haptic = SDL_HapticOpen(0);
  if (haptic && SDL_HapticRumbleInit(haptic) == 0) return haptic;
  // Read before the clean-up calls below, which could replace SDL's last error.
  reason = SDL_GetError();
  if (haptic) SDL_HapticClose(haptic);
  SDL_QuitSubSystem(SDL_INIT_HAPTIC);
  return nullptr;
}

// The first game controller with rumble motors, or null with the reason.
SDL_GameController* OpenController(std::string& reason) {
  if (SDL_InitSubSystem(SDL_INIT_GAMECONTROLLER) != 0) {
    reason = SDL_GetError();
    return nullptr;
  }
  for (int index = 0; index < SDL_NumJoysticks(); ++index) {
    // Joystick indices also cover devices SDL has no controller mapping for.
    if (!SDL_IsGameController(index)) continue;
    SDL_GameController* controller = SDL_GameControllerOpen(index);
    if (controller && SDL_GameControllerHasRumble(controller)) return controller;
    if (controller) SDL_GameControllerClose(controller);
  }
  reason = "no game controller that rumbles";
  SDL_QuitSubSystem(SDL_INIT_GAMECONTROLLER);
  return nullptr;
}

}  // namespace

HapticRumble::HapticRumble(Input& input) : device_(std::make_shared<Device>()) {
  std::string hapticReason;
  std::string controllerReason;
  device_->haptic = OpenHaptic(hapticReason);
  if (device_->haptic) {
    // Index 0 matches the device OpenHaptic opened.
    const char* name = SDL_HapticName(0);
    device_->name = name ? name : "the haptic device";
  } else {
    device_->controller = OpenController(controllerReason);
    if (device_->controller) {
      const char* name = SDL_GameControllerName(device_->controller);
      device_->name = name ? name : "the game controller";
    }
  }
  if (!HasDevice()) {
    Log::Info("no haptic device: vibration is silent (" + hapticReason + "; " + controllerReason + ")");
    return;
  }
  Log::Info("vibration rumbles " + device_->name);
  // Capturing the shared pointer itself would keep Device alive, and a later vibration would use a
  // handle the destructor had closed.
  input.AddVibrationObserver([weak = std::weak_ptr<Device>(device_)] {
    if (const auto device = weak.lock()) device->Rumble();
  });
}

HapticRumble::~HapticRumble() {
  if (device_->haptic) {
    SDL_HapticClose(device_->haptic);
    SDL_QuitSubSystem(SDL_INIT_HAPTIC);
  }
  if (device_->controller) {
    SDL_GameControllerClose(device_->controller);
    SDL_QuitSubSystem(SDL_INIT_GAMECONTROLLER);
  }
}

bool HapticRumble::HasDevice() const { return device_->haptic || device_->controller; }

}  // namespace engine
