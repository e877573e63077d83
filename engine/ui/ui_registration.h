#pragma once

namespace engine::content {
class Registry;
}

namespace engine {

// Declares the interface widgets, their authored fields, events and callable operations to the content registry.
void RegisterInterfaceWidgets(content::Registry& registry);

}  // namespace engine
