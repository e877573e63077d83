#pragma once

#include <filesystem>
#include <vector>

#include "engine/content/registry.h"

namespace app {

// Every type that content files may name: the engine's widgets, cameras, colliders and animators, and the game's
// components.
void RegisterAllContentTypes(engine::content::Registry& registry);

// The assets folder: $RAILSHOT_ASSETS when set, else the installed one beside the binary, else the checkout's.
std::filesystem::path AssetsFolder();
// Where sound files are found by their asset paths, in order: the assets folder, then (in a build tree) the
// sounds the build synthesised.
std::vector<std::filesystem::path> SoundFolders();

}  // namespace app
