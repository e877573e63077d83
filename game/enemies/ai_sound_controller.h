#pragma once

#include "engine/audio/audio_source.h"
#include "engine/scene/component.h"
#include "engine/scene/object.h"
#include "engine/scene/scene_object.h"

namespace game {

// An enemy's gunshot. The global volume decides whether it is heard.
class AISoundController : public engine::Component {
 public:
  engine::Ref<engine::AudioSource> Shot;

  // Listener of the weapon's MissileCreated: the gunshot from its start, cutting off one still playing.
  void PlaySoundOfGunshot(const engine::Ref<engine::SceneObject>& missile);
};

}  // namespace game
