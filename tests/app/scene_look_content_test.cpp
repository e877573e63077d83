#include <string>

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include "app/content_setup.h"
#include "engine/content/build_manifest.h"
#include "engine/content/content_library.h"
#include "engine/content/registry.h"

// How the shipped scenes are lit, as authored.
namespace {

using ::testing::IsEmpty;

// The renderer takes the first enabled environment of the active scene: a scene with none falls back to the
// renderer's defaults, one with two lights itself by whichever comes first.
TEST(SceneLookContentTest, EveryPlayedSceneHasExactlyOneEnvironment) {
  engine::content::Registry registry;
  app::RegisterAllContentTypes(registry);
  engine::content::ContentLibrary library(registry, app::AssetsFolder());
  const std::vector<std::string>& scenes = library.Manifest().scenes;
  ASSERT_GT(scenes.size(), 2u);
  // The loader's interface is drawn over the start screen and the levels; it brings no light of its own.
  for (std::size_t index = 0; index < scenes.size(); ++index) {
    SCOPED_TRACE(scenes[index]);
    const auto loaded = library.LoadScene(scenes[index]);
    ASSERT_THAT(loaded.errors, IsEmpty());
    int environments = 0;
    for (const auto& object : loaded.value->objects) {
      for (const auto& component : object.components) {
        if (component.type->Name() == "SceneEnvironment" && component.enabled) ++environments;
      }
    }
    EXPECT_EQ(environments, index == 0 ? 0 : 1);
  }
}

}  // namespace
