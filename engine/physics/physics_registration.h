#pragma once

namespace engine::content {
class Registry;
}

namespace engine {

// Box, sphere and capsule colliders as content files name them.
void RegisterColliders(content::Registry& registry);

}  // namespace engine
