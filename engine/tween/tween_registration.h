#pragma once

namespace engine::content {
class Registry;
}

namespace engine {

// Declares the easing curves to the content registry, by their authored names ("linear", "in-cubic", ...).
void RegisterTweenTypes(content::Registry& registry);

}  // namespace engine
