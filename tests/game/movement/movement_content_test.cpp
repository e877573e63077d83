/*
 * Loads a movement route from scene data and walks it, so that field names, defaults and listener
 * bindings are tested together with the running components. The fixture registers the game's
 * component types, reads content from the test data folder and loads the scene into the engine.
 * One test follows the walker past two points and checks what their listeners did to the rig; the
 * other feeds in broken records and checks the errors.
 */
#include <filesystem>
#include <string>
#include <vector>

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include "engine/content/content_library.h"
#include "engine/content/registry.h"
#include "engine/content/scene_library.h"
#include "game/game_registration.h"
#include "game/movement/ai_path_point.h"
#include "game/movement/module_for_moving_through_specified_points.h"
#include "game/player/rotating_the_object_when_touch.h"
#include "support/engine_fixture.h"

namespace game {
namespace {

using ::testing::HasSubstr;
using ::testing::SizeIs;

// A route authored in a scene file: path, points with their speeds and arrival listeners, a walker and its rig.
class MovementContentTest : public testing_support::EngineTest {
 protected:
  // The registry is filled after the library was constructed with it, but before a test parses a
  // scene.
  MovementContentTest() { RegisterGameComponents(registry); }

  template <class T>
  T& Find(const char* object) {
    // Both results are dereferenced as they come, so the object and its component must exist in
    // the loaded scene.
    return *Engine().FindObject(object)->GetComponent<T>();
  }

  engine::content::Registry registry;
  engine::content::ContentLibrary library{registry, std::filesystem::path(RAILSHOT_TEST_DATA) / "game/movement"};
  engine::content::SceneLibrary scenes{Engine(), library};
};

TEST_F(MovementContentTest, AnAuthoredRouteIsWalkedAndItsPointsCallTheirListeners) {
  const auto load = scenes.LoadSceneAsync(0);
  while (!load->IsDone()) Step();
  ASSERT_FALSE(load->Failed());
  Step();  // first frames
  auto& walker = Find<ModuleForMovingThroughSpecifiedPoints>("Walker");
  auto& rig = Find<RotatingTheObjectWhenTouch>("Rig");
  const auto& b = Find<AIPathPoint>("B");
  EXPECT_EQ(rig.xMaxLimit, 30.0f);
  EXPECT_EQ(rig.Sensitivity, 0.5f);
  EXPECT_EQ(b.MovementCharacteristics.Speed, 4.0f);
  EXPECT_EQ(b.MovementCharacteristics.RotationIntensity, 0.2f);
  EXPECT_TRUE(b.StopAtPoint);
  EXPECT_EQ(Find<AIPathPoint>("A").MovementCharacteristics.RotationIntensity, 0.5f) << "left out: the default";
  ASSERT_THAT(walker.AllPathPoints, SizeIs(2)) << "loaded from the path";

  walker.StartMovingThroughPoints();
  // The limit of 120 frames turns an arrival that never comes into a failed expectation instead of
  // an endless loop.
  for (int frame = 0; frame < 120 && rig.AimTarget.IsUnset(); ++frame) Step();
  EXPECT_EQ(rig.AimTarget.Get(), Engine().FindObject("Sight")) << "A's listener set the standard target";
  for (int frame = 0; frame < 120 && walker.IsStarting; ++frame) Step();
  EXPECT_FALSE(walker.IsStarting) << "B is a stop point";
  EXPECT_FALSE(rig.IsActive);
  EXPECT_EQ(rig.AimTarget.Get(), Engine().FindObject("B"));
}

TEST_F(MovementContentTest, AMalformedMovementRecordNamesItsField) {
  const std::string text = R"({"objects": [
    {"name": "P", "components": [
      {"type": "AIPathPoint", "fields": {"MovementCharacteristics": {"Speed": "fast", "Spin": 1}}}]}]})";
  // One record holds two mistakes and both are reported, so parsing goes on after the first. A
  // nested field is named by its dotted path.
  const std::vector<engine::content::ContentError> errors = library.ParseScene("scenes/inline.json", text).errors;
  ASSERT_THAT(errors, SizeIs(2));
  for (const engine::content::ContentError& error : errors) EXPECT_EQ(error.component, "AIPathPoint");
  EXPECT_EQ(errors[0].field, "MovementCharacteristics.Speed");
  EXPECT_THAT(errors[0].message, HasSubstr("expected a number"));
  EXPECT_EQ(errors[1].field, "MovementCharacteristics.Spin");
  EXPECT_THAT(errors[1].message, HasSubstr("no field 'Spin'"));
  EXPECT_THAT(library.ParseScene("scenes/inline.json", R"({"objects": [{"name": "P", "components": [
      {"type": "AIPathPoint", "fields": {"MovementCharacteristics": 3}}]}]})")
                  .errors,
              SizeIs(1));
}

}  // namespace
}  // namespace game
