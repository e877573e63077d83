/*
 * Exercises loading, unloading and activating scenes from content files on disk, and making
 * objects from templates at run time. The fixture joins a ContentLibrary, which reads the files
 * with the shared probe registry, to a SceneLibrary, which turns them into objects in the engine.
 * Requests return a SceneOperation that advances only as the tests step the engine, so a test
 * asks, steps, then inspects the operation and the objects found by path. Probe components record
 * what happened to them, such as waking and event calls, and the tests read those records.
 */
#include <filesystem>
#include <functional>
#include <memory>
#include <stdexcept>
#include <string>
#include <vector>

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include "engine/content/content_library.h"
#include "engine/content/registry.h"
#include "engine/content/scene_library.h"
#include "engine/runtime/engine.h"
#include "engine/services/log.h"
#include "support/content_probe.h"
#include "support/engine_fixture.h"

namespace {

using engine::SceneObject;
using engine::content::ContentLibrary;
using engine::content::SceneLibrary;
using engine::content::SceneOperation;
using ::testing::ElementsAre;
using ::testing::FloatEq;
using ::testing::HasSubstr;
using testing_support::Marker;
using testing_support::Probe;
using testing_support::ProbeMode;

const std::filesystem::path kValid = std::filesystem::path(RAILSHOT_TEST_DATA) / "content/valid";
const std::filesystem::path kBroken = std::filesystem::path(RAILSHOT_TEST_DATA) / "content/broken";

// Positions in the build list of the valid content. The broken content is addressed with the same
// kind of index, so kInstances also serves there.
constexpr int kProbes = 1;     // scenes/probes.json
constexpr int kInstances = 2;  // scenes/instances.json

// One registry shared by all tests in this file. The second static exists only for its
// initializer: the comma expression registers the probe types and yields true, and a local static
// is initialized once, so later calls do not register them again. The cast to void keeps the
// otherwise unread variable from causing a warning.
engine::content::Registry& ProbeRegistry() {
  static engine::content::Registry registry;
  static const bool registered = (testing_support::RegisterProbe(registry), true);
  static_cast<void>(registered);
  return registry;
}

class SceneLoadingTest : public testing_support::EngineTest {
 protected:
  // Gives up after 60 frames and returns the operation either way, so a load that hangs fails the
  // test instead of blocking it.
  std::shared_ptr<SceneOperation> LoadAndWait(int buildIndex) {
    auto load = scenes.LoadSceneAsync(buildIndex);
    for (int frame = 0; frame < 60 && !load->IsDone(); ++frame) Step();
    return load;
  }

  // The object at `path` ("Root/Child") in the scene with this build index.
  SceneObject* Find(int buildIndex, const std::string& path) {
    engine::Scene* scene = Engine().FindScene(buildIndex);
    if (!scene) return nullptr;
    // For "Squad/Lead/Gun" the slash is at 5, so the root is "Squad" and the walk goes on with
    // "Lead" from 6 and "Gun" from 11. A path without a slash is the root's name alone. A missing
    // scene, root or child gives null.
    const std::size_t slash = path.find('/');
    const std::string rootName = path.substr(0, slash);
    for (SceneObject* root : scene->RootObjects()) {
      if (root->Name() != rootName) continue;
      if (slash == std::string::npos) return root;
      SceneObject* found = root;
      std::size_t start = slash + 1;
      while (found && start <= path.size()) {
        const std::size_t end = path.find('/', start);
        // On the last part end is npos, and end - start is then a huge count that substr cuts off
        // at the end of the string.
        found = found->FindChild(path.substr(start, end - start));
        if (end == std::string::npos) break;
        start = end + 1;
      }
      return found;
    }
    return nullptr;
  }

  // Throws instead of returning null, so a wrong path fails the test with the path in the message
  // rather than through a null dereference.
  Probe& ProbeAt(int buildIndex, const std::string& path) {
    SceneObject* object = Find(buildIndex, path);
    if (!object || !object->GetComponent<Probe>()) throw std::runtime_error("no probe at " + path);
    return *object->GetComponent<Probe>();
  }

  // Declared before scenes, which is constructed from it and must be destroyed first.
  ContentLibrary library{ProbeRegistry(), kValid};
  SceneLibrary scenes{Engine(), library};
};

TEST_F(SceneLoadingTest, LoadsEveryKindOfFieldAndListener) {
  const auto load = LoadAndWait(kProbes);
  ASSERT_TRUE(load->IsDone());
  ASSERT_FALSE(load->Failed());
  ASSERT_NE(Engine().FindScene(kProbes), nullptr);
  EXPECT_EQ(Engine().FindScene(kProbes)->Name(), "Probes");

  SceneObject& alphaObject = *Find(kProbes, "Alpha");
  SceneObject& betaObject = *Find(kProbes, "Beta");
  SceneObject& tip = *Find(kProbes, "Beta/Tip");
  Probe& alpha = ProbeAt(kProbes, "Alpha");
  Probe& beta = ProbeAt(kProbes, "Beta");

  EXPECT_EQ(alpha.Count, 7);
  EXPECT_FLOAT_EQ(alpha.Speed, 2.5f);
  EXPECT_TRUE(alpha.Flag);
  EXPECT_EQ(alpha.Label, "first");
  EXPECT_EQ(alpha.Mode, ProbeMode::Patrol);
  EXPECT_EQ(alpha.Size, glm::vec2(1, 2));
  EXPECT_EQ(alpha.Offset, glm::vec3(1, 2, 3));
  EXPECT_EQ(alpha.Tint, glm::vec4(1, 0, 0, 0.5f));
  // Compares where the rotation sends +z, with a tolerance for rounding, rather than the
  // quaternion's components.
  EXPECT_LT(glm::length(alpha.Turn * glm::vec3(0, 0, 1) - glm::vec3(1, 0, 0)), 1e-5f) << "90 degrees about y faces +x";
  EXPECT_THAT(alpha.Numbers, ElementsAre(1, 2, 3));
  EXPECT_EQ(alpha.Sees.value, (1u << 8) | 1u) << "layers by name: Enemy is 8 in the manifest, Default 0";
  EXPECT_THAT(alpha.Modes, ElementsAre(ProbeMode::Attack, ProbeMode::Idle));
  EXPECT_EQ(alpha.Buddy.Get(), &betaObject);
  EXPECT_EQ(alpha.Peer.Get(), &beta);
  EXPECT_EQ(alpha.AnyPeer.Get(), tip.GetComponent<Marker>());
  EXPECT_EQ(alpha.Anchor, &tip.GetTransform());
  ASSERT_NE(alpha.Spawn, nullptr);
  EXPECT_EQ(alpha.Spawn->Name(), "Drone");
  // Compares addresses, not contents: both fields must share the one loaded template.
  EXPECT_EQ(alpha.SharedSpawn.get(), alpha.Spawn) << "one template per asset path";
  ASSERT_NE(alpha.Record, nullptr);
  EXPECT_EQ(alpha.Record->Count, 3);
  EXPECT_EQ(alpha.Record->Mode, ProbeMode::Attack);
  ASSERT_EQ(alpha.Record->Templates.size(), 2u);
  EXPECT_EQ(alpha.Record->Templates[0], alpha.Spawn);
  EXPECT_EQ(alpha.Record->Templates[1]->Name(), "Squad");
  EXPECT_EQ(alpha.Level(), 4) << "written through its setter";
  ASSERT_EQ(alpha.Links.size(), 2u) << "inline records";
  EXPECT_EQ(alpha.Links[0].Label, "tip");
  EXPECT_EQ(alpha.Links[0].Target.Get(), &tip);
  EXPECT_EQ(alpha.Links[1].Label, "") << "a field left out keeps its default";
  EXPECT_EQ(alpha.Links[1].Target.Get(), &alphaObject);

  const engine::Transform& placed = alphaObject.GetTransform();
  EXPECT_EQ(placed.LocalPosition(), glm::vec3(1, 2, 3));
  EXPECT_LT(glm::length(placed.LocalEulerAngles() - glm::vec3(0, 90, 0)), 1e-3f);
  EXPECT_EQ(placed.LocalScale(), glm::vec3(2));
  EXPECT_EQ(betaObject.Tag(), "Player");
  EXPECT_EQ(betaObject.Layer(), 8) << "named in build.json";
  EXPECT_FALSE(tip.ActiveSelf());
  EXPECT_FALSE(tip.GetComponent<Marker>()->Enabled());

  // Creation steps ran once the references were set, also references to objects made after the component.
  EXPECT_TRUE(alpha.awoken && alpha.buddyAtAwake && alpha.peerAtAwake);
  EXPECT_TRUE(beta.awoken && beta.buddyAtAwake && beta.peerAtAwake);

  alpha.Changed.Raise(0.5f);
  EXPECT_FLOAT_EQ(beta.lastScale, 0.5f) << "an operation taking the event's argument receives the raised value";
  alpha.Pinged.Raise();
  EXPECT_EQ(beta.total, 5) << "fixed argument";
  EXPECT_THAT(beta.said, ElementsAre("pinged"));
  // total adds up: the 5 from Pinged's fixed argument plus the 3 raised here makes 8.
  alpha.Counted.Raise(3);
  EXPECT_EQ(beta.total, 8);
  EXPECT_EQ(alpha.pings, 1) << "an operation taking nothing is just called";

  // Only alpha is used after this, as beta and tip belong to the destroyed object. The step lets
  // the destruction take effect before the events are raised again.
  Engine().Destroy(betaObject);
  Step();
  alpha.Pinged.Raise();
  alpha.Counted.Raise(1);
  // The two raises after the destruction add exactly one ping, so alpha's own listener ran
  // although its neighbours had lost their target.
  EXPECT_EQ(alpha.pings, 2) << "listeners of a destroyed target are skipped, the others still run";
}

// With one object per frame the stages of a load become visible. The limit of 10 samples ends the
// loop if the load never finishes.
TEST_F(SceneLoadingTest, MakesObjectsOverFramesAndWakesThemWhenTheSceneIsComplete) {
  scenes.SetObjectsPerFrame(1);
  const auto load = scenes.LoadSceneAsync(kProbes);
  std::vector<float> progress;
  std::vector<bool> alphaAwake;
  while (!load->IsDone() && progress.size() < 10) {
    Step();
    progress.push_back(load->Progress());
    SceneObject* alpha = Find(kProbes, "Alpha");
    // Alpha is null until it has been made, hence the test before the component is read.
    alphaAwake.push_back(alpha && alpha->GetComponent<Probe>()->awoken);
  }
  // Reading, then one of the three objects per frame, then done.
  EXPECT_THAT(progress, ElementsAre(FloatEq(0.0f), FloatEq(0.3f), FloatEq(0.6f), FloatEq(1.0f)));
  EXPECT_THAT(alphaAwake, ElementsAre(false, false, false, true));
  EXPECT_FALSE(load->Failed());
}

// Values come from nested layers: the drone template, the squad template that uses it, and the
// scene. Where several set the same field, the outermost one is expected to win, while references
// written in a template must resolve inside each instance.
TEST_F(SceneLoadingTest, TemplateInstancesReferToTheirOwnObjectsAndTakeOverrides) {
  ASSERT_FALSE(LoadAndWait(kInstances)->Failed());
  Probe& lead = ProbeAt(kInstances, "Squad/Lead");
  Probe& leadGun = ProbeAt(kInstances, "Squad/Lead/Gun");
  Probe& wing = ProbeAt(kInstances, "Squad/Wing");
  Probe& loner = ProbeAt(kInstances, "Loner");

  EXPECT_EQ(lead.Count, 10) << "overridden by the scene";
  EXPECT_EQ(lead.Buddy.Get(), Find(kInstances, "Squad/Wing")) << "a scene override refers to the scene's objects";
  EXPECT_EQ(lead.Peer.Get(), &lead) << "the template's reference to its own root";
  EXPECT_EQ(leadGun.Label, "lead gun") << "overridden by the template that uses the drone";
  EXPECT_EQ(wing.Count, 1);
  EXPECT_EQ(wing.Buddy.Get(), Find(kInstances, "Squad/Wing/Gun"));
  EXPECT_EQ(Find(kInstances, "Squad/Wing")->GetTransform().LocalPosition(), glm::vec3(2, 0, 0));
  EXPECT_EQ(Find(kInstances, "Squad")->GetTransform().LocalPosition(), glm::vec3(0, 0, 10));
  EXPECT_EQ(loner.Peer.Get(), &lead);
  EXPECT_EQ(Find(kInstances, "Loner")->Layer(), 8);
  EXPECT_NE(Find(kInstances, "Loner/Extra"), nullptr) << "children added to an instance";

  // Raised on Lead only: a listener bound to the template, or to the wrong copy, would show up in
  // the pings of Wing's gun.
  lead.Pinged.Raise();
  EXPECT_EQ(leadGun.pings, 1);
  EXPECT_EQ(ProbeAt(kInstances, "Squad/Wing/Gun").pings, 0) << "each instance's listener targets its own gun";
}

// No frame is stepped here, so Instantiate itself must return objects whose references are set and
// whose components are awake.
TEST_F(SceneLoadingTest, TemplatesInstantiatedAtRunTimeAreIndependent) {
  const auto drone = library.LoadTemplate("templates/drone.json");
  ASSERT_TRUE(drone.value) << drone.errors.size();
  EXPECT_EQ(drone.value->Name(), "Drone");

  SceneObject& first = Engine().Instantiate(*drone.value);
  SceneObject& second = Engine().Instantiate(*drone.value);
  Probe& firstProbe = *first.GetComponent<Probe>();
  EXPECT_EQ(firstProbe.Buddy.Get(), first.FindChild("Gun"));
  EXPECT_EQ(second.GetComponent<Probe>()->Buddy.Get(), second.FindChild("Gun"));
  EXPECT_TRUE(firstProbe.awoken && firstProbe.buddyAtAwake);

  firstProbe.Pinged.Raise();
  EXPECT_EQ(first.FindChild("Gun")->GetComponent<Probe>()->pings, 1);
  EXPECT_EQ(second.FindChild("Gun")->GetComponent<Probe>()->pings, 0);
}

TEST_F(SceneLoadingTest, ATemplateThatFailsToBuildLeavesNothingBehind) {
  ContentLibrary brokenLibrary(ProbeRegistry(), kBroken);
  const auto thrower = brokenLibrary.LoadTemplate("templates/throwing.json");
  // The template loads without trouble; the exception comes only when it is instantiated.
  ASSERT_TRUE(thrower.value);
  // Counted after loading, so the comparison covers only what Instantiate made. The step before
  // the second count gives removal of the partly built objects a frame to complete.
  const std::size_t before = Engine().ObjectCount();
  EXPECT_THROW(Engine().Instantiate(*thrower.value), std::invalid_argument);
  Step();
  EXPECT_EQ(Engine().ObjectCount(), before);
}

TEST_F(SceneLoadingTest, UnloadDestroysTheSceneAndAReloadMakesItAfresh) {
  ASSERT_FALSE(LoadAndWait(kProbes)->Failed());
  // A Ref can still be asked whether its target exists after the unload, which a plain reference
  // could not.
  const engine::Ref<Probe> before(&ProbeAt(kProbes, "Alpha"));
  // Leaves a nonzero total on Beta, so the 0 expected after the reload proves that the components
  // are new.
  before->Pinged.Raise();

  const auto unload = scenes.UnloadSceneAsync(kProbes);
  Step();
  EXPECT_TRUE(unload->IsDone());
  EXPECT_FALSE(unload->Failed());
  EXPECT_EQ(Engine().FindScene(kProbes), nullptr);
  EXPECT_FALSE(before.Exists());

  ASSERT_FALSE(LoadAndWait(kProbes)->Failed());
  EXPECT_EQ(ProbeAt(kProbes, "Beta").total, 0) << "fresh components";
}

TEST_F(SceneLoadingTest, AnUnloadEndsALoadThatHasNotFinished) {
  scenes.SetObjectsPerFrame(1);
  const auto load = scenes.LoadSceneAsync(kProbes);
  // The first step reads the file and the second makes the first object, so the load is caught
  // with Alpha present and the others still to come.
  Step(2);
  ASSERT_NE(Find(kProbes, "Alpha"), nullptr);
  engine::LogCapture log;
  // One step must settle both operations: the load ends as failed because its scene never
  // completed, while the unload succeeds.
  const auto unload = scenes.UnloadSceneAsync(kProbes);
  Step();
  EXPECT_TRUE(load->IsDone());
  EXPECT_TRUE(load->Failed());
  EXPECT_TRUE(unload->IsDone());
  EXPECT_FALSE(unload->Failed());
  EXPECT_EQ(Engine().FindScene(kProbes), nullptr);
  EXPECT_TRUE(log.Entries(engine::LogLevel::Error).empty()) << "an unload on request is no error";
  EXPECT_FALSE(LoadAndWait(kProbes)->Failed()) << "and the scene can be loaded again";
}

TEST_F(SceneLoadingTest, SetsTheActiveSceneByBuildIndex) {
  ASSERT_FALSE(LoadAndWait(kProbes)->Failed());
  EXPECT_TRUE(scenes.SetActiveScene(kProbes));
  EXPECT_EQ(Engine().ActiveScene().BuildIndex(), kProbes);
  // New objects go to the active scene, which shows that the switch has an effect beyond the
  // reported index.
  EXPECT_EQ(Engine().CreateObject("runtime").GetScene(), Engine().FindScene(kProbes));

  engine::LogCapture log;
  // This scene is not loaded, so the call is refused with one logged error and the previous scene
  // stays active.
  EXPECT_FALSE(scenes.SetActiveScene(kInstances));
  EXPECT_EQ(Engine().ActiveScene().BuildIndex(), kProbes);
  EXPECT_EQ(log.Entries(engine::LogLevel::Error).size(), 1u);
}

// Tests both edges of the range: 0 and 2 hold scenes, 3 and -1 do not.
TEST_F(SceneLoadingTest, TellsWhichBuildIndicesHoldAScene) {
  EXPECT_TRUE(scenes.HasScene(0));
  EXPECT_TRUE(scenes.HasScene(kInstances)) << "the last scene of the build";
  EXPECT_FALSE(scenes.HasScene(kInstances + 1));
  EXPECT_FALSE(scenes.HasScene(-1));
}

// Every failed request completes, flagged, with its reasons in the log, and leaves no scene behind.
TEST_F(SceneLoadingTest, FailedLoadsCompleteWithTheirErrorsLogged) {
  // Must come first: one case asks for this scene a second time, and the end of the test checks
  // that the failures left it alone.
  ASSERT_FALSE(LoadAndWait(kProbes)->Failed());
  ContentLibrary brokenLibrary(ProbeRegistry(), kBroken);
  // A second library on the same engine, so its scenes appear in the same FindScene lookups as
  // those of the fixture.
  SceneLibrary brokenScenes(Engine(), brokenLibrary);

  // The request is stored as a function so that it runs inside the loop, under that case's own log
  // capture. The logged text needs to appear only in the first error.
  struct Case {
    const char* what;
    std::function<std::shared_ptr<SceneOperation>()> request;
    std::string logged;
  };
  const Case cases[] = {
      {"index outside the build", [&] { return scenes.LoadSceneAsync(9); }, "build index 9 names no scene"},
      {"scene already loaded", [&] { return scenes.LoadSceneAsync(kProbes); }, "scene 1 is already loaded"},
      {"scene file with errors", [&] { return brokenScenes.LoadSceneAsync(kInstances); },
       "templates/broken.json:4: object 'Broken': component 'Probe': field 'Speeed'"},
      {"a component that throws while its fields are set", [&] { return brokenScenes.LoadSceneAsync(3); },
       "loading failed: level must not be negative"},
      {"unloading a scene that is not loaded", [&] { return scenes.UnloadSceneAsync(kInstances); },
       "scene 2 is not loaded"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    // Installed before the request, as an error may be logged by the call itself and not only
    // during a later step.
    engine::LogCapture log;
    const auto operation = c.request();
    for (int frame = 0; frame < 10 && !operation->IsDone(); ++frame) Step();
    EXPECT_TRUE(operation->IsDone());
    EXPECT_TRUE(operation->Failed());
    // These two assertions guard errors[0]: the list is not empty and the log holds as many
    // entries. A failure of either ends the whole test, later cases included.
    ASSERT_FALSE(operation->Errors().empty());
    const auto errors = log.Entries(engine::LogLevel::Error);
    ASSERT_EQ(errors.size(), operation->Errors().size());
    EXPECT_THAT(errors[0].message, HasSubstr(c.logged));
  }
  // Covers two cases at once, the broken scene file and the refused unload, since both use this
  // index.
  EXPECT_EQ(Engine().FindScene(kInstances), nullptr);
  EXPECT_EQ(Engine().FindScene(3), nullptr) << "what a failed load made is gone";
  EXPECT_EQ(Engine().FindObject("First"), nullptr);
  EXPECT_NE(Engine().FindScene(kProbes), nullptr) << "the scene loaded before is untouched";
}

// No scene is loaded here, so the manifest's layer names must be in place once the fixture has
// built its libraries.
TEST_F(SceneLoadingTest, NamesTheEngineLayersAfterTheManifest) {
  EXPECT_EQ(Engine().GetLayers().Find("Enemy"), 8);
  EXPECT_EQ(Engine().GetLayers().Find("UI"), 5) << "the engine's own names stay";
}

}  // namespace
