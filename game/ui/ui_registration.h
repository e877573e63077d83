#pragma once

namespace engine::content {
class Registry;
}

namespace game {

// Declares the ui components, their authored fields, events and callable operations to the content registry.
void RegisterUiComponents(engine::content::Registry& registry);

}  // namespace game
