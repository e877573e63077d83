#pragma once

namespace engine::content {
class Registry;
}

namespace engine {

// The camera as content files name it.
void RegisterRenderComponents(content::Registry& registry);

}  // namespace engine
