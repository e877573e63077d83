#pragma once

#include <glm/glm.hpp>

#include "engine/effects/particle_effect.h"
#include "engine/runtime/engine.h"

namespace testing_support {

// An effect on a new object at `position` that fires `count` particles at once and keeps them there, unchanging,
// for 100 s: `size` wide, of one colour.
inline engine::ParticleEffect& StillBurst(engine::Engine& engine, glm::vec3 position, int count, float size,
                                          glm::vec4 colour, engine::ParticleBlend blend) {
  engine::SceneObject& object = engine.CreateObject("Burst");
  object.GetTransform().SetPosition(position);
  auto& effect = *object.AddComponent<engine::ParticleEffect>();
  effect.emissionRate = 0.0f;
  effect.lifetime = 100.0f;
  effect.duration = 100.0f;
  effect.looping = false;
  effect.startSpeed = 0.0f;
  effect.burstCount = count;
  effect.startSize = effect.endSize = size;
  effect.startColor = effect.endColor = colour;
  effect.blend = blend;
  effect.Play();
  return effect;
}

}  // namespace testing_support
