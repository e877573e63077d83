/*
 * Checks rules that span several components, run by validation over a whole scene. The fixture
 * adds one such rule to the registry, comparing each probe's Count with that of its Peer, and
 * Validate runs it on every readable scene of a small build. The tests look at which messages come
 * back, and at awokenSeen to confirm that the scenes were built without waking their components.
 */
#include <map>
#include <string>
#include <vector>

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include "engine/content/registry.h"
#include "engine/content/scene_check.h"
#include "engine/content/validate_content.h"
#include "support/content_folder.h"
#include "support/content_probe.h"

namespace {

using testing_support::Probe;
using ::testing::ElementsAre;
using ::testing::IsEmpty;

// A probe may not count past its peer: a rule no single field shows, checked on the whole scene.
class SceneCheckTest : public ::testing::Test {
 protected:
  SceneCheckTest() {
    testing_support::RegisterProbe(registry);
    // The callback captures the fixture, so the registry must not be used after the fixture is
    // gone; as a member it cannot be.
    registry.AddSceneCheck([this](engine::content::SceneUnderCheck& scene) {
      for (const Probe* probe : scene.ComponentsOf<Probe>()) {
        awokenSeen = awokenSeen || probe->awoken;
        // Peer is tested first because an unset one cannot be dereferenced. Equal counts pass: 3
        // against 3 is fine, 7 against 4 is reported.
        if (probe->Peer && probe->Count > probe->Peer->Count) {
          scene.Report(*probe, "Count", "counts " + std::to_string(probe->Count) + ", past its peer's " +
                                            std::to_string(probe->Peer->Count));
        }
      }
    });
  }

  std::vector<std::string> Validate(std::map<std::string, std::string> files) {
    files.emplace("build.json", R"({"scenes": ["scenes/first.json", "scenes/second.json", "scenes/first.json"]})");
    const testing_support::ContentFolder folder(files);
    return engine::content::ValidateContent(registry, folder.Root());
  }

  engine::content::Registry registry;
  // Sticky across scenes and runs of the check: one awoken probe keeps it true.
  bool awokenSeen = false;
};

// Follower's count equals its peer's, the highest value the rule still accepts.
constexpr const char* kSoundScene = R"({"objects": [
  {"name": "Lead", "components": [{"type": "Probe", "fields": {"Count": 3}}]},
  {"name": "Follower", "components": [{"type": "Probe",
    "fields": {"Count": 3, "Peer": {"object": "Lead", "component": "Probe"}}}]}]})";

TEST_F(SceneCheckTest, SoundScenesPassWithoutWakingAnything) {
  EXPECT_THAT(Validate({{"scenes/first.json", kSoundScene}, {"scenes/second.json", kSoundScene}}), IsEmpty());
  EXPECT_FALSE(awokenSeen);
}

// Fields, references and template overrides are written before the check reads them; each scene of the build is
// checked once (first.json is listed twice), and a scene that cannot be read only reports why.
TEST_F(SceneCheckTest, ReportsAtTheComponentAndFieldOfEachSceneOfTheBuild) {
  // Near keeps the template's count of 2, below Lead's 4, and passes. Far is overridden to 7 and
  // fails, which shows both the override and the reference were in place. The second scene has an
  // unknown field, so it never reaches the check.
  const std::vector<std::string> lines = Validate({
      {"templates/follower.json",
       R"({"object": {"name": "Follower", "components": [{"type": "Probe", "fields": {"Count": 2}}]}})"},
      {"scenes/first.json", R"({"objects": [
  {"name": "Lead", "components": [{"type": "Probe", "fields": {"Count": 4}}]},
  {"name": "Squad", "children": [
    {"template": "templates/follower.json", "name": "Near",
     "overrides": {"": {"Probe": {"Peer": {"object": "Lead", "component": "Probe"}}}}},
    {"template": "templates/follower.json", "name": "Far",
     "overrides": {"": {"Probe": {"Peer": {"object": "Lead", "component": "Probe"}, "Count": 7}}}}]}]})"},
      {"scenes/second.json", R"({"objects": [{"name": "Lead", "components": [{"type": "Probe",
    "fields": {"Count": 1, "Peer": {"object": "Lead", "component": "Probe"}, "Unknown": 0}}]}]})"}});
  // The reading error comes first although its scene is second in the build. Only its start is
  // matched, as the rest of the wording is not under test here.
  EXPECT_THAT(lines, ElementsAre(::testing::StartsWith("scenes/second.json:2: object 'Lead': component 'Probe': "
                                                       "field 'Unknown'"),
                                 "scenes/first.json:6: object 'Squad/Far': component 'Probe': field 'Count': counts "
                                 "7, past its peer's 4"));
  EXPECT_FALSE(awokenSeen);
}

}  // namespace
