/*
 * Passes one registry through the registration function of each game area in turn. A new area
 * needs its own call here to be declared along with the others; nothing in this function reports
 * one that was left out.
 */
#include "game/game_registration.h"

#include "game/battle/battle_registration.h"
#include "game/camera/camera_registration.h"
#include "game/core/core_registration.h"
#include "game/enemies/enemies_registration.h"
#include "game/loading/loading_registration.h"
#include "game/movement/movement_registration.h"
#include "game/player/player_registration.h"
#include "game/audio/audio_registration.h"
#include "game/ui/ui_registration.h"

namespace game {

void RegisterGameComponents(engine::content::Registry& registry) {
  RegisterCoreComponents(registry);
  RegisterPlayerComponents(registry);
  RegisterBattleComponents(registry);
  RegisterMovementComponents(registry);
  RegisterEnemyComponents(registry);
  RegisterCameraComponents(registry);
  RegisterLoadingComponents(registry);
  RegisterUiComponents(registry);
  RegisterAudioComponents(registry);
}

}  // namespace game
