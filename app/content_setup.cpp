#include "app/content_setup.h"

#include <cstdlib>
#include <optional>

#include "engine/animation/animation_registration.h"
#include "engine/audio/audio_registration.h"
#include "engine/effects/effects_registration.h"
#include "engine/physics/physics_registration.h"
#include "engine/render/render_registration.h"
#include "engine/tween/tween_registration.h"
#include "engine/ui/ui_registration.h"
#include "game/game_registration.h"

namespace app {

void RegisterAllContentTypes(engine::content::Registry& registry) {
  engine::RegisterInterfaceWidgets(registry);
  engine::RegisterRenderComponents(registry);
  engine::RegisterEffectComponents(registry);
  engine::RegisterColliders(registry);
  engine::RegisterAnimation(registry);
  engine::RegisterAudio(registry);
  engine::RegisterTweenTypes(registry);
  game::RegisterGameComponents(registry);
}

namespace {

// An installed game keeps its assets beside its binary (PREFIX/bin/railshot, PREFIX/share/railshot/assets), so it
// runs from any directory and wherever the prefix was moved.
std::optional<std::filesystem::path> InstalledAssetsFolder() {
  std::error_code error;
  const std::filesystem::path binary = std::filesystem::read_symlink("/proc/self/exe", error);
  if (error) return std::nullopt;
  const std::filesystem::path installed = binary.parent_path().parent_path() / RAILSHOT_INSTALLED_ASSETS_DIR;
  if (!std::filesystem::is_regular_file(installed / "build.json", error)) return std::nullopt;
  return installed;
}

}  // namespace

std::filesystem::path AssetsFolder() {
  if (const char* configured = std::getenv("RAILSHOT_ASSETS"); configured && *configured) return configured;
  // A build tree uses the checkout's.
  return InstalledAssetsFolder().value_or(RAILSHOT_ASSETS_DIR);
}

std::vector<std::filesystem::path> SoundFolders() {
  const std::filesystem::path assets = AssetsFolder();
  // The installation holds the generated sounds among its assets; a build tree keeps them in its own folder.
  if (assets == InstalledAssetsFolder()) return {assets};
  return {assets, RAILSHOT_GENERATED_ASSETS_DIR};
}

}  // namespace app
