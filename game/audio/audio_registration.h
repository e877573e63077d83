#pragma once

namespace engine::content {
class Registry;
}

namespace game {

// Declares the sound components, their authored fields and callable operations to the content registry.
void RegisterAudioComponents(engine::content::Registry& registry);

}  // namespace game
