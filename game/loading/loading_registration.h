#pragma once

namespace engine::content {
class Registry;
}

namespace game {

// Declares the loading components, their authored fields, events and callable operations to the content registry.
void RegisterLoadingComponents(engine::content::Registry& registry);

}  // namespace game
