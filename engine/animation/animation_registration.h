#pragma once

namespace engine::content {
class Registry;
}

namespace engine {

// Animator components, animator controllers and animation clips (data assets) as content files name them.
void RegisterAnimation(content::Registry& registry);

}  // namespace engine
