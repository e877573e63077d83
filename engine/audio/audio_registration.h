#pragma once

namespace engine::content {
class Registry;
}

namespace engine {

// Audio clips and sources as content files name them.
void RegisterAudio(content::Registry& registry);

}  // namespace engine
