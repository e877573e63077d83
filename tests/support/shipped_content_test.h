#pragma once

#include "app/content_setup.h"
#include "engine/content/content_library.h"
#include "engine/content/registry.h"
#include "engine/content/scene_library.h"
#include "game/loading/scene_library_loading.h"
#include "support/quiet_engine_test.h"

namespace testing_support {

// The shipped content with every registered type, loaded through the scene library as the game loads it; the
// game's scene loading goes through this library while the test runs.
class ShippedContentTest : public QuietEngineTest {
 protected:
  ShippedContentTest() : previous_(game::SceneLoading::SetCurrent(&loading)) {}
  ~ShippedContentTest() override { game::SceneLoading::SetCurrent(previous_); }

  static engine::content::Registry& AllContentTypes() {
    static engine::content::Registry registry;
    static const bool registered = (app::RegisterAllContentTypes(registry), true);
    static_cast<void>(registered);
    return registry;
  }

  engine::content::Registry& registry = AllContentTypes();
  engine::content::ContentLibrary library{registry, app::AssetsFolder()};
  engine::content::SceneLibrary scenes{Engine(), library};
  game::SceneLibraryLoading loading{scenes};

 private:
  game::SceneLoading* previous_;
};

}  // namespace testing_support
