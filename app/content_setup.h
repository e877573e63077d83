#pragma once

#include <filesystem>

#include "engine/content/registry.h"

namespace app {

// Every type that content files may name: the engine's widgets, cameras, colliders and animators, and the game's
// components.
void RegisterAllContentTypes(engine::content::Registry& registry);

// The assets folder of this build: $RAILSHOT_ASSETS when set, else the one the game was built with.
std::filesystem::path AssetsFolder();

}  // namespace app
