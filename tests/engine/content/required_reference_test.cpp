/*
 * Checks that content validation reports required references a component leaves unset. The fixture
 * registers Door beside the probe types, and each test hands in-memory JSON to Validate, which
 * adds a build list and a debris template, puts everything in a ContentFolder and returns the
 * validator's messages. The tests place the gap in a scene, in a template and its instances, and
 * in templates reached only through a component field or a data asset. Messages are compared whole
 * and in order, so a change of wording, position or sequence fails them.
 */
#include <map>
#include <string>
#include <vector>

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include "engine/content/registry.h"
#include "engine/content/validate_content.h"
#include "engine/scene/component.h"
#include "engine/scene/object.h"
#include "engine/scene/scene_object.h"
#include "engine/scene/template.h"
#include "support/content_folder.h"
#include "support/content_probe.h"

namespace {

using engine::content::kRequired;
using ::testing::ElementsAre;
using ::testing::IsEmpty;

// A door that swings about its hinge and leaves debris when broken: both are used unchecked, so both are
// required (the debris through a setter); the decoration is optional.
class Door : public engine::Component {
 public:
  engine::Ref<engine::SceneObject> Hinge;
  engine::Ref<engine::SceneObject> Decoration;
  void SetDebris(const engine::Template* debris) { debris_ = debris; }

 private:
  const engine::Template* debris_ = nullptr;
};

// The build names one scene, so each test has to supply scenes/house.json itself.
constexpr const char* kBuild = R"({"scenes": ["scenes/house.json"]})";
constexpr const char* kDebris = R"({"object": {"name": "Debris"}})";

class RequiredReferenceTest : public ::testing::Test {
 protected:
  RequiredReferenceTest() {
    testing_support::RegisterProbe(registry);
    // The expected messages name Hinge before Debris, the same order as these registrations.
    registry.Component<Door>("Door")
        .Field("Hinge", &Door::Hinge, kRequired)
        .Property("Debris", &Door::SetDebris, kRequired)
        .Field("Decoration", &Door::Decoration);
  }

  // The map is taken by value so the shared files can be added to it; emplace keeps an entry a
  // test has already put under the same path. The folder is a local, so it exists until
  // ValidateContent has returned.
  std::vector<std::string> Validate(std::map<std::string, std::string> files) {
    files.emplace("build.json", kBuild);
    files.emplace("templates/debris.json", kDebris);
    const testing_support::ContentFolder folder(files);
    return engine::content::ValidateContent(registry, folder.Root());
  }

  engine::content::Registry registry;
};

TEST_F(RequiredReferenceTest, SetReferencesAndAnEmptyOptionalOneAreClean) {
  EXPECT_THAT(Validate({{"scenes/house.json", R"({"objects": [
  {"name": "House", "children": [
    {"name": "Frame"},
    {"name": "Door", "components": [{"type": "Door", "fields": {
      "Hinge": "House/Frame", "Debris": "templates/debris.json", "Decoration": null}}]}]}]})"}}),
              IsEmpty());
}

// Hinge is null and Debris is absent, yet both give the same message at 4, the row where the
// component opens.
TEST_F(RequiredReferenceTest, ReportsEachUnsetOneAtItsComponentLeftOutOrNull) {
  EXPECT_THAT(Validate({{"scenes/house.json", R"({"objects": [
  {"name": "House", "children": [
    {"name": "Door",
     "components": [{"type": "Door", "fields": {"Hinge": null}}]}]}]})"}}),
              ElementsAre("scenes/house.json:4: object 'House/Door': component 'Door': field 'Hinge': a required "
                          "reference is not set",
                          "scenes/house.json:4: object 'House/Door': component 'Door': field 'Debris': a required "
                          "reference is not set"));
}

// The template sets Hinge but not Debris. Front inherits that gap and is reported at its own place
// in the scene, Back fills it with an override and is not, and the template is still reported once
// for itself.
TEST_F(RequiredReferenceTest, ChecksTemplatesAndTheirInstancesWithTheirOverrides) {
  const std::vector<std::string> lines = Validate({
      {"templates/door.json", R"({"object": {"name": "Door", "children": [{"name": "Frame"}],
  "components": [{"type": "Door", "fields": {"Hinge": "Door/Frame"}}]}})"},
      {"scenes/house.json", R"({"objects": [
  {"name": "House", "children": [
    {"template": "templates/door.json", "name": "Front"},
    {"template": "templates/door.json", "name": "Back",
     "overrides": {"": {"Door": {"Debris": "templates/debris.json"}}}}]}]})"}});
  EXPECT_THAT(lines, ElementsAre("scenes/house.json:3: object 'House/Front': component 'Door': field 'Debris': a "
                                 "required reference is not set",
                                 "templates/door.json:2: object 'Door': component 'Door': field 'Debris': a required "
                                 "reference is not set"));
}

// Pools and data assets instance their templates at run time, wherever those files are kept.
TEST_F(RequiredReferenceTest, ChecksTemplatesThatOnlyPoolsAndDataAssetsName) {
  // Sets neither required reference and sits on one row, so each template yields two messages,
  // both at 1.
  const std::string broken = R"({"object": {"name": "Door", "components": [{"type": "Door"}]}})";
  const std::vector<std::string> lines = Validate({
      {"pooled/by_field.json", broken},
      {"pooled/by_asset.json", broken},
      {"data/doors.json", R"({"type": "ProbeRecord", "fields": {"Templates": ["pooled/by_asset.json"]}})"},
      {"scenes/house.json", R"({"objects": [
  {"name": "Pool", "components": [{"type": "Probe", "fields": {"Spawn": "pooled/by_field.json"}}]}]})"}});
  const auto hinge = [](const std::string& file) {
    return file + ":1: object 'Door': component 'Door': field 'Hinge': a required reference is not set";
  };
  const auto debris = [](const std::string& file) {
    return file + ":1: object 'Door': component 'Door': field 'Debris': a required reference is not set";
  };
  // ElementsAre allows no extra entries, so this also shows that the scene and the data asset give
  // no message of their own.
  EXPECT_THAT(lines, ElementsAre(hinge("pooled/by_asset.json"), debris("pooled/by_asset.json"),
                                 hinge("pooled/by_field.json"), debris("pooled/by_field.json")));
}

}  // namespace
