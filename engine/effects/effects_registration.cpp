/*
 * Makes particle effects available to content files by giving the registry the names of two
 * enumerations and of the ParticleEffect component with its fields and operations.
 */
#include "engine/effects/effects_registration.h"

#include "engine/content/registry.h"
#include "engine/effects/particle_effect.h"

namespace engine {

void RegisterEffectComponents(content::Registry& registry) {
  // ReadEnum accepts only the names listed here and refuses an enumeration that is not registered,
  // so `simulationSpace` and `blend` depend on these two calls.
  registry.Enum<SimulationSpace>("SimulationSpace",
                                 {{"World", SimulationSpace::World}, {"Local", SimulationSpace::Local}});
  registry.Enum<ParticleBlend>("ParticleBlend",
                               {{"Alpha", ParticleBlend::Alpha}, {"Additive", ParticleBlend::Additive}});
  // The capacity is a property with a setter because changing it must also clamp it and reserve
  // the buffer; the fields are plain data members. Content files refer to the quoted names, so
  // changing one breaks the files that use it.
  registry.Component<ParticleEffect>("ParticleEffect")
      .Property("maxParticles", &ParticleEffect::SetMaxParticles)
      .Field("duration", &ParticleEffect::duration)
      .Field("looping", &ParticleEffect::looping)
      .Field("playOnEnable", &ParticleEffect::playOnEnable)
      .Field("emissionRate", &ParticleEffect::emissionRate)
      .Field("burstCount", &ParticleEffect::burstCount)
      .Field("lifetime", &ParticleEffect::lifetime)
      .Field("startSpeed", &ParticleEffect::startSpeed)
      .Field("spreadAngle", &ParticleEffect::spreadAngle)
      .Field("startSize", &ParticleEffect::startSize)
      .Field("endSize", &ParticleEffect::endSize)
      .Field("startColor", &ParticleEffect::startColor)
      .Field("endColor", &ParticleEffect::endColor)
      .Field("gravityFactor", &ParticleEffect::gravityFactor)
      .Field("simulationSpace", &ParticleEffect::simulationSpace)
      .Field("blend", &ParticleEffect::blend)
      .Operation("Play", &ParticleEffect::Play)
      .Operation("Stop", &ParticleEffect::Stop)
      .Operation("Clear", &ParticleEffect::Clear);
}

}  // namespace engine
