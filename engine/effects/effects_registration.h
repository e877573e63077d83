#pragma once

namespace engine::content {
class Registry;
}

namespace engine {

// Particle effects as content files name them.
void RegisterEffectComponents(content::Registry& registry);

}  // namespace engine
