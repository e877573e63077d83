#pragma once

namespace engine::content {
class Registry;
}

namespace game {

// Declares every game component to the content registry.
void RegisterGameComponents(engine::content::Registry& registry);

}  // namespace game
