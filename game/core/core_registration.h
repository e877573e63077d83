#pragma once

namespace engine::content {
class Registry;
}

namespace game {

// The core framework's components and enumerations as content files name them.
void RegisterCoreComponents(engine::content::Registry& registry);

}  // namespace game
