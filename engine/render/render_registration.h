#pragma once

namespace engine::content {
class Registry;
}

namespace engine {

// The cameras (main and virtual) and the camera noise as content files name them.
void RegisterRenderComponents(content::Registry& registry);

}  // namespace engine
