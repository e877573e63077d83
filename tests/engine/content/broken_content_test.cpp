/*
 * Loads content files with deliberate mistakes and checks that each error names its file, line,
 * object, component and field. The parameterised test loads one file at a time and compares its
 * errors, in order, with the table kBrokenFiles. The ValidateContentTest cases run the check of a
 * whole assets folder over the same fixtures, a valid set and a folder built on the spot. Both
 * rely on a registry that the fixture's constructor fills with the probe and animation types.
 */
#include <algorithm>
#include <filesystem>
#include <fstream>
#include <ostream>
#include <string>
#include <vector>

#include <gmock/gmock.h>
#include <gtest/gtest.h>
#include <stdlib.h>  // mkdtemp

#include "engine/animation/animation_registration.h"
#include "engine/content/content_library.h"
#include "engine/content/registry.h"
#include "engine/content/validate_content.h"
#include "support/content_probe.h"

namespace {

using engine::content::ContentError;
using engine::content::ContentLibrary;
using ::testing::HasSubstr;

// RAILSHOT_TEST_DATA is a macro that the build has to define as the path of the test data. Each of
// the two folders is used as an assets root, so the paths in the table are relative to it.
const std::filesystem::path kBroken = std::filesystem::path(RAILSHOT_TEST_DATA) / "content/broken";
const std::filesystem::path kValid = std::filesystem::path(RAILSHOT_TEST_DATA) / "content/valid";

// One error a fixture must produce. The location fields have to match exactly and stay empty where
// the error belongs to no object, component or field; the message only has to occur within the
// reported one.
struct Expected {
  std::string file;
  int line;
  std::string objectPath;
  std::string component;
  std::string field;
  std::string message;
};

// The file to load and its errors in the order they are reported. An error may name another file
// than the one loaded, as when a scene uses a broken template.
struct BrokenFile {
  std::string path;
  std::vector<Expected> errors;
};

// The fixture's file name, which also names its test.
void PrintTo(const BrokenFile& c, std::ostream* out) {
  // Googletest accepts only letters, digits and underscores in a test name, so folder and
  // extension go and hyphens are replaced: "scenes/unknown_field.json" becomes unknown_field. Two
  // fixtures with the same stem in different folders would clash.
  std::string name = std::filesystem::path(c.path).stem().string();
  std::replace(name.begin(), name.end(), '-', '_');
  *out << name;
}

// The folder at the start of the path picks the loader, and whatever is neither a template nor a
// data asset is loaded as a scene. Only the errors are kept.
std::vector<ContentError> LoadByKind(ContentLibrary& library, const std::string& path) {
  if (path.starts_with("templates/")) return library.LoadTemplate(path).errors;
  if (path.starts_with("data/")) return library.LoadDataAsset(path).errors;
  return library.LoadScene(path).errors;
}

// Used as the failure message when the number of errors is wrong, where the list itself shows
// which one is extra or absent.
std::string Lines(const std::vector<ContentError>& errors) {
  std::string text;
  for (const ContentError& error : errors) text += "\n  " + error.ToString();
  return text;
}

// Googletest builds a new fixture for each test, so each one starts with a freshly filled
// registry. The types must be registered before content is loaded, or the fixtures' components
// would be reported as unknown.
class BrokenContentTest : public ::testing::TestWithParam<BrokenFile> {
 protected:
  BrokenContentTest() {
    testing_support::RegisterProbe(registry);
    engine::RegisterAnimation(registry);
  }
  engine::content::Registry registry;
};

TEST_P(BrokenContentTest, NamesTheFileLineObjectAndField) {
  ContentLibrary library(registry, kBroken);
  const std::vector<ContentError> errors = LoadByKind(library, GetParam().path);
  const std::vector<Expected>& expected = GetParam().errors;
  // This has to be an ASSERT: the loop below indexes both lists by the expected count and would
  // run past a shorter list of errors.
  ASSERT_EQ(errors.size(), expected.size()) << Lines(errors);
  for (std::size_t i = 0; i < expected.size(); ++i) {
    // The whole error goes into the trace, so a mismatch in one part is reported together with the
    // others.
    SCOPED_TRACE(errors[i].ToString());
    EXPECT_EQ(errors[i].file, expected[i].file);
    EXPECT_EQ(errors[i].line, expected[i].line);
    EXPECT_EQ(errors[i].objectPath, expected[i].objectPath);
    EXPECT_EQ(errors[i].component, expected[i].component);
    EXPECT_EQ(errors[i].field, expected[i].field);
    EXPECT_THAT(errors[i].message, HasSubstr(expected[i].message));
  }
}

// The Probe fixtures put the fields of object "Thing" on line 4.
BrokenFile ProbeField(const std::string& name, const std::string& field, const std::string& message) {
  // The same path is both the file to load and the file the error must name.
  const std::string file = "scenes/" + name + ".json";
  return {file, {{file, 4, "Thing", "Probe", field, message}}};
}

// A data asset has no scene object, so object and component are empty. The field is instead a path
// into nested data, such as States[0].Transitions[0].To, and the line is passed in because it
// varies from fixture to fixture.
BrokenFile AnimationField(const std::string& name, int line, const std::string& field, const std::string& message) {
  const std::string file = "data/animation/" + name + ".json";
  return {file, {{file, line, "", "", field, message}}};
}

const BrokenFile kBrokenFiles[] = {
    {"scenes/malformed.json", {{"scenes/malformed.json", 4, "", "", "", "syntax error"}}},
    {"scenes/duplicate_key.json", {{"scenes/duplicate_key.json", 4, "", "", "", "key 'name' appears twice"}}},
    {"scenes/not_an_object.json", {{"scenes/not_an_object.json", 1, "", "", "", "must hold a JSON object"}}},
    {"scenes/unknown_component.json",
     {{"scenes/unknown_component.json", 5, "Root/Child", "Nope", "", "unknown component type 'Nope'"}}},
    ProbeField("unknown_field", "Sped", "has no field 'Sped'"),
    ProbeField("wrong_type", "Speed", "expected a number"),
    ProbeField("missing_object", "Buddy", "no object 'Ghost'"),
    ProbeField("missing_component", "Peer", "has no component 'Probe'"),
    ProbeField("wrong_component", "Peer", "component 'Marker' does not fit this field (expected 'Probe')"),
    ProbeField("missing_template_field", "Spawn", "template 'templates/nothing.json' cannot be read"),
    ProbeField("outside_path", "Spawn", "leads outside the assets folder"),
    ProbeField("absolute_path", "Spawn", "is absolute"),
    ProbeField("unknown_enum", "Mode", "expected one of Idle, Patrol, Attack"),
    ProbeField("unknown_mask_layer", "Sees[1]", "unknown layer 'Ghosts' (layers are named in build.json)"),
    ProbeField("unknown_operation", "Changed", "has no operation 'Jump'"),
    ProbeField("listener_argument", "Changed", "takes an argument that this event does not pass"),
    ProbeField("fixed_argument", "Pinged", "expected a whole number"),
    ProbeField("wrong_data_asset", "Record", "is a 'OtherRecord', this field takes a 'ProbeRecord'"),
    ProbeField("short_vector", "Offset", "expected an array of 3 numbers"),
    ProbeField("int_range", "Count", "out of range"),
    ProbeField("link_target", "Links[1].Target", "no object 'Ghost'"),
    {"scenes/missing_template.json",
     {{"scenes/missing_template.json", 4, "Hangar/Ghosts", "", "template",
       "template 'templates/ghost.json' cannot be read"}}},
    {"scenes/bad_override.json", {{"scenes/bad_override.json", 4, "Drone", "", "overrides", "no object 'Barrel'"}}},
    {"scenes/override_field.json",
     {{"scenes/override_field.json", 4, "D1", "Probe", "Count", "expected a whole number"}}},
    {"scenes/uses_broken_template.json",
     {{"templates/broken.json", 4, "Broken", "Probe", "Speeed", "has no field 'Speeed'"},
      {"scenes/uses_broken_template.json", 3, "User", "", "template", "template 'templates/broken.json' has errors"}}},
    {"scenes/unknown_layer.json",
     {{"scenes/unknown_layer.json", 4, "Layered", "", "layer", "unknown layer 'Enemies'"}}},
    {"scenes/unknown_tag.json", {{"scenes/unknown_tag.json", 3, "Tagged", "", "tag", "unknown tag 'Boss'"}}},
    {"scenes/transform_key.json",
     {{"scenes/transform_key.json", 4, "Moved", "", "transform", "unknown key 'positon'"}}},
    {"scenes/object_key.json", {{"scenes/object_key.json", 4, "Painted", "", "colour", "unknown key 'colour'"}}},
    {"scenes/missing_name.json", {{"scenes/missing_name.json", 4, "Parent", "", "name", "missing 'name'"}}},
    {"scenes/ambiguous_path.json",
     {{"scenes/ambiguous_path.json", 5, "Pointer", "Probe", "Buddy", "more than one object has the path 'Twin'"}}},
    {"templates/cycle_a.json",
     {{"templates/cycle_b.json", 4, "B/Again", "", "template",
       "'templates/cycle_a.json' refers back to a file that uses it"},
      {"templates/cycle_a.json", 1, "A", "", "template", "template 'templates/cycle_b.json' has errors"}}},
    {"data/unknown_type.json", {{"data/unknown_type.json", 2, "", "", "type", "unknown data asset type 'Nothing'"}}},
    // Animation: the parts of a controller or clip that do not fit, named by their place within the fields.
    AnimationField("missing_state", 7, "States[0].Transitions[0].To", "no state 'Fire' in this controller"),
    AnimationField("unknown_parameter", 7, "States[0].Transitions[0].Conditions[0].Parameter",
                   "no parameter 'Sprnt' in this controller"),
    AnimationField("wrong_kind", 7, "AnyStateTransitions[0].Conditions[0].Test",
                   "'Aim' is a bool parameter; Greater tests a float"),
    AnimationField("two_kinds", 5, "Triggers[0]", "there is already a bool parameter 'Reload'; a name has one kind"),
    AnimationField("unordered_keys", 7, "Children[0].Position[1].Time", "key times must increase along a track"),
    AnimationField("state_field", 5, "States[0].Nmae", "'AnimatorState' has no field 'Nmae'"),
    // Where an animator plays a controller, each object its clips animate and the object lacks is one error.
    {"templates/animated_missing_child.json",
     {{"templates/animated_missing_child.json", 4, "Waver", "Animator", "Controller",
       "state 'Waving' animates 'Arm/Hand', which is not below this object"}}},
    {"scenes/animated_override.json",
     {{"scenes/animated_override.json", 4, "Waver", "Animator", "Controller",
       "state 'Waving' animates 'Arm', which is not below this object"},
      {"scenes/animated_override.json", 4, "Waver", "Animator", "Controller",
       "state 'Waving' animates 'Arm/Hand', which is not below this object"}}},
};

// The name generator prints each parameter through PrintTo above, so a failing test is named after
// its fixture file.
INSTANTIATE_TEST_SUITE_P(Fixtures, BrokenContentTest, ::testing::ValuesIn(kBrokenFiles),
                         ::testing::PrintToStringParamName());

// Derived only for the filled registry. Its tests are plain TEST_F cases without a parameter, so
// they must not call GetParam().
class ValidateContentTest : public BrokenContentTest {};

TEST_F(ValidateContentTest, ShippedStyleContentIsClean) {
  EXPECT_THAT(engine::content::ValidateContent(registry, kValid), ::testing::IsEmpty());
}

TEST_F(ValidateContentTest, ReportsEveryBrokenFileOfTheBuildOnce) {
  const std::vector<std::string> lines = engine::content::ValidateContent(registry, kBroken);
  // Counts the lines that contain the text, not the occurrences, so a result of 1 means reported
  // and not repeated.
  const auto count = [&lines](const std::string& part) {
    return std::count_if(lines.begin(), lines.end(),
                         [&](const std::string& l) { return l.find(part) != std::string::npos; });
  };
  // From the build's scenes, then every template and data asset, the broken template once although two files use it.
  EXPECT_EQ(count("scenes/unknown_field.json:4: object 'Thing': component 'Probe': field 'Sped'"), 1);
  EXPECT_EQ(count("templates/broken.json:4: object 'Broken': component 'Probe': field 'Speeed'"), 1);
  EXPECT_EQ(count("scenes/uses_broken_template.json:3: object 'User': field 'template'"), 1);
  EXPECT_EQ(count("templates/cycle_b.json:4: object 'B/Again'"), 1);
  EXPECT_EQ(count("data/unknown_type.json:2"), 1);
  // A sound scene must not add a line, even when it stands among broken ones.
  EXPECT_EQ(count("scenes/fine.json"), 0);
  EXPECT_EQ(count("scenes/malformed.json"), 0) << "scenes outside the build are not part of it";
}

TEST_F(ValidateContentTest, AMissingManifestIsAnError) {
  // The scenes folder is passed as if it were an assets root, where no build.json is found. A
  // single line is expected, so nothing further is reported without a manifest.
  const std::vector<std::string> lines = engine::content::ValidateContent(registry, kBroken / "scenes");
  ASSERT_EQ(lines.size(), 1u);
  EXPECT_THAT(lines[0], HasSubstr("build.json: cannot read the build manifest"));
}

// A symbolic link inside the assets folder that points out of it is refused like a path with "..".
TEST_F(ValidateContentTest, SymbolicLinkLeadingOutsideIsRefused) {
  std::string pattern = (std::filesystem::path(::testing::TempDir()) / "railshot-content-XXXXXX").string();
  // mkdtemp replaces the X's in place, which is why the pattern is a writable string and holds the
  // folder's real name afterwards. Without a folder the rest cannot run, hence ASSERT.
  ASSERT_NE(mkdtemp(pattern.data()), nullptr);
  const std::filesystem::path root = pattern;
  std::filesystem::create_directories(root / "assets/templates");
  // This folder lies beside assets, not in it, so a link to it leaves the assets root while
  // everything stays under one folder that can be removed at the end.
  std::filesystem::create_directories(root / "outside");
  // The target is a well-formed template, so a refusal can only come from where it lies and not
  // from what it holds.
  std::ofstream(root / "outside/secret.json") << R"({"object": {"name": "Secret"}})";
  std::ofstream(root / "assets/build.json") << R"({"scenes": ["scenes/uses_link.json"]})";
  std::filesystem::create_directories(root / "assets/scenes");
  std::ofstream(root / "assets/scenes/uses_link.json")
      << R"({"objects": [{"name": "A", "components": [{"type": "Probe", "fields": {"Spawn": "templates/link.json"}}]}]})";
  // The scene's path "templates/link.json" looks harmless as text; only following the link shows
  // that it leads outside.
  std::filesystem::create_symlink(root / "outside/secret.json", root / "assets/templates/link.json");

  const std::vector<std::string> lines = engine::content::ValidateContent(registry, root / "assets");
  // The folder is removed before the checks, because a failing ASSERT would return and leave it
  // behind. The lines are already copied into strings.
  std::filesystem::remove_all(root);
  // The link is met twice: through the field of the scene that uses it, and as a file among the
  // templates.
  ASSERT_EQ(lines.size(), 2u);
  EXPECT_THAT(lines[0], HasSubstr("scenes/uses_link.json:1: object 'A': component 'Probe': field 'Spawn': asset path "
                                  "'templates/link.json' leads outside the assets folder"));
  EXPECT_THAT(lines[1], HasSubstr("templates/link.json: asset path 'templates/link.json' leads outside"));
}

}  // namespace
