/*
 * Pins the order in which components receive their lifecycle steps and how activation,
 * destruction, scenes and lookups affect it. Components append "name.Step" to the fixture's
 * journal; a test changes the scene, plays frames of 1/60 s, and compares what Take returns, which
 * empties the journal for the next comparison. Awake and OnEnable happen inside the call that
 * causes them unless a construction scope holds them back, while Start waits for a frame and
 * Destroy for a frame's end. Physics steps are 0.02 s apart, so the first frame has none.
 */
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "engine/runtime/engine.h"
#include "engine/services/log.h"
#include "support/engine_fixture.h"

namespace {

using testing_support::EngineTest;

// Records every lifecycle step it receives into a shared journal.
class Recorder : public engine::Component {
 public:
  Recorder(std::vector<std::string>& journal, std::string name) : journal_(journal), name_(std::move(name)) {}

  std::function<void()> onAwake;
  std::function<void()> onStart;

 protected:
  void Awake() override {
    journal_.push_back(name_ + ".Awake");
    // The hook runs after the line is written, so what it causes is recorded later, and a hook
    // that throws still leaves the line of its step.
    if (onAwake) onAwake();
  }
  void OnEnable() override { journal_.push_back(name_ + ".OnEnable"); }
  void Start() override {
    journal_.push_back(name_ + ".Start");
    if (onStart) onStart();
  }
  void Update() override { journal_.push_back(name_ + ".Update"); }
  void FixedUpdate() override { journal_.push_back(name_ + ".FixedUpdate"); }
  void OnDisable() override { journal_.push_back(name_ + ".OnDisable"); }
  void OnDestroy() override { journal_.push_back(name_ + ".OnDestroy"); }

 private:
  std::vector<std::string>& journal_;
  std::string name_;
};

class LifecycleTest : public EngineTest {
 protected:
  std::vector<std::string> journal;
  std::vector<std::string> Take() { return std::exchange(journal, {}); }
};

using Steps = std::vector<std::string>;

TEST_F(LifecycleTest, ComponentRunsItsStepsInOrderAndStartWaitsForTheNextFrame) {
  auto& object = Engine().CreateObject("a");
  object.AddComponent<Recorder>(journal, "a");
  EXPECT_EQ(Take(), (Steps{"a.Awake", "a.OnEnable"}));
  Step();  // 1/60 s: no physics step yet
  EXPECT_EQ(Take(), (Steps{"a.Start", "a.Update"}));
  // At 2/60 s, about 0.033, the physics step due at 0.02 s is reached; it runs ahead of Update.
  Step();
  EXPECT_EQ(Take(), (Steps{"a.FixedUpdate", "a.Update"}));
  Engine().Destroy(object);
  EXPECT_TRUE(Take().empty()) << "destruction waits for the end of the frame";
  Step();
  EXPECT_EQ(Take(), (Steps{"a.FixedUpdate", "a.Update", "a.OnDisable", "a.OnDestroy"}));
}

TEST_F(LifecycleTest, InactiveObjectWakesAtFirstActivationAndDisabledComponentStartsWhenEnabled) {
  auto& object = Engine().CreateObject("a");
  // Two separate gates: an inactive object holds back Awake, a disabled component holds back
  // OnEnable and Start.
  object.SetActive(false);
  auto* recorder = object.AddComponent<Recorder>(journal, "a");
  recorder->SetEnabled(false);
  Step();
  EXPECT_TRUE(Take().empty());
  object.SetActive(true);
  EXPECT_EQ(Take(), (Steps{"a.Awake"})) << "a disabled component wakes but is not enabled";
  Step();
  EXPECT_TRUE(Take().empty()) << "no Start while disabled";
  recorder->SetEnabled(true);
  EXPECT_EQ(Take(), (Steps{"a.OnEnable"}));
  // The third frame, 0.05 s, so a physics step is due, and Start comes before it.
  Step();
  EXPECT_EQ(Take(), (Steps{"a.Start", "a.FixedUpdate", "a.Update"}));
  object.SetActive(false);
  object.SetActive(true);
  EXPECT_EQ(Take(), (Steps{"a.OnDisable", "a.OnEnable"})) << "Awake and Start run once only";
}

TEST_F(LifecycleTest, ParentDeactivationReachesChildrenAndReactivationRestoresThem) {
  auto& parent = Engine().CreateObject("p");
  auto& child = Engine().CreateObject("c", &parent.GetTransform());
  parent.AddComponent<Recorder>(journal, "p");
  child.AddComponent<Recorder>(journal, "c");
  Take();
  parent.SetActive(false);
  EXPECT_FALSE(child.ActiveInHierarchy());
  EXPECT_TRUE(child.ActiveSelf());
  EXPECT_EQ(Take(), (Steps{"p.OnDisable", "c.OnDisable"}));
  // The child is already inactive through its parent, so this call writes no step, but it keeps
  // the parent's return from waking it.
  child.SetActive(false);
  parent.SetActive(true);
  EXPECT_EQ(Take(), (Steps{"p.OnEnable"})) << "a child that is inactive itself stays asleep";
}

TEST_F(LifecycleTest, AParentWakingUpSeesItsChildrenActiveAndAParentGoingToSleepSeesThemInactive) {
  auto& parent = Engine().CreateObject("p");
  parent.SetActive(false);
  // Made under an inactive parent, the child does not wake when its component is added; both
  // Awakes wait for the activation below.
  auto& child = Engine().CreateObject("c", &parent.GetTransform());
  auto* seen = child.AddComponent<Recorder>(journal, "c");
  auto* probe = parent.AddComponent<Recorder>(journal, "p");
  std::vector<bool> childFound;
  // Lookups skip inactive objects by default, so these rely on activity being set throughout the
  // hierarchy before the first Awake. The search starts with the object itself, which is how
  // parent finds probe. The vector's single entry also shows that the hook ran once.
  probe->onAwake = [&] { childFound.push_back(parent.GetComponentInChildren<Recorder>() == probe &&
                                              child.GetComponentInChildren<Recorder>() == seen); };
  parent.SetActive(true);
  EXPECT_EQ(childFound, std::vector<bool>{true}) << "the child's component is found from the parent's Awake";
  EXPECT_EQ(Take(), (Steps{"p.Awake", "p.OnEnable", "c.Awake", "c.OnEnable"}));
}

TEST_F(LifecycleTest, ConstructionScopeHoldsCreationStepsUntilTheHierarchyIsComplete) {
  {
    // Without the scope root would wake at its AddComponent, before child exists. Leaving the
    // block runs the held steps, parent before child.
    engine::Engine::ConstructionScope scope(Engine());
    auto& root = Engine().CreateObject("root");
    root.AddComponent<Recorder>(journal, "root");
    auto& child = Engine().CreateObject("child", &root.GetTransform());
    child.AddComponent<Recorder>(journal, "child");
    EXPECT_TRUE(Take().empty());
  }
  EXPECT_EQ(Take(), (Steps{"root.Awake", "root.OnEnable", "child.Awake", "child.OnEnable"}));
}

TEST_F(LifecycleTest, ComponentsCreatedDuringStartStartInTheNextFrame) {
  auto& object = Engine().CreateObject("a");
  auto* first = object.AddComponent<Recorder>(journal, "a");
  // b wakes inside this hook but is too late for the running frame: its Start and Update are
  // missing there and come with the next one.
  first->onStart = [&] { Engine().CreateObject("b").AddComponent<Recorder>(journal, "b"); };
  Take();
  Step();
  EXPECT_EQ(Take(), (Steps{"a.Start", "b.Awake", "b.OnEnable", "a.Update"}));
  // Pending Starts go first, then physics for both, then the Updates: a frame goes step by step,
  // not component by component.
  Step();
  EXPECT_EQ(Take(), (Steps{"b.Start", "a.FixedUpdate", "b.FixedUpdate", "a.Update", "b.Update"}));
}

TEST_F(LifecycleTest, ReferencesReadEmptyOnceTheTargetIsDestroyed) {
  auto& object = Engine().CreateObject("a");
  auto* recorder = object.AddComponent<Recorder>(journal, "a");
  engine::Ref<engine::SceneObject> objectRef(&object);
  engine::Ref<Recorder> componentRef(recorder);
  // Destroys the component alone; its object goes later, so the two references die at different
  // times.
  Engine().Destroy(*recorder);
  Step();
  EXPECT_TRUE(objectRef.Exists());
  EXPECT_FALSE(componentRef.Exists());
  EXPECT_EQ(object.GetComponent<Recorder>(), nullptr);
  Engine().Destroy(object);
  Step();
  EXPECT_FALSE(objectRef.Exists());
  EXPECT_FALSE(componentRef.IsUnset()) << "a dead reference is not the same as one never set";
}

TEST_F(LifecycleTest, DelayedDestructionFollowsScaledTime) {
  auto& object = Engine().CreateObject("a");
  engine::Ref<engine::SceneObject> ref(&object);
  Engine().SetTimeScale(0.5f);
  // The delay is in game time: one second at scale 0.5 lasts two real ones, so the object is there
  // at 1.9 s and gone at 2.1 s.
  Engine().Destroy(object, 1.0f);
  StepSeconds(1.9);
  EXPECT_TRUE(ref.Exists());
  StepSeconds(0.2);
  EXPECT_FALSE(ref.Exists());
}

TEST_F(LifecycleTest, DestroyingAParentDestroysItsChildrenAndTheirSteps) {
  auto& parent = Engine().CreateObject("p");
  auto& child = Engine().CreateObject("c", &parent.GetTransform());
  child.AddComponent<Recorder>(journal, "c");
  engine::Ref<engine::SceneObject> childRef(&child);
  Take();
  // The child goes with the parent at the end of the frame, and until then it still gets its first
  // Start and Update.
  Engine().Destroy(parent);
  Step();
  EXPECT_FALSE(childRef.Exists());
  EXPECT_EQ(Take(), (Steps{"c.Start", "c.Update", "c.OnDisable", "c.OnDestroy"}));
}

TEST_F(LifecycleTest, AFailingStepIsReportedAndTheFrameGoesOn) {
  auto& object = Engine().CreateObject("a");
  auto* failing = object.AddComponent<Recorder>(journal, "bad");
  // Thrown out of Start after its line is written. The same component's Update and the next one's
  // Start have to run regardless.
  failing->onStart = [] { throw std::runtime_error("boom"); };
  object.AddComponent<Recorder>(journal, "good");
  engine::LogCapture capture;
  Take();
  Step();
  EXPECT_EQ(Take(), (Steps{"bad.Start", "good.Start", "bad.Update", "good.Update"}));
  ASSERT_EQ(capture.Entries(engine::LogLevel::Error).size(), 1u);
  EXPECT_NE(capture.Entries()[0].message.find("boom"), std::string::npos);
}

TEST_F(LifecycleTest, ComponentLookUpSearchesChildrenDepthFirstAndSkipsInactiveUnlessAsked) {
  auto& root = Engine().CreateObject("root");
  auto& hidden = Engine().CreateObject("hidden", &root.GetTransform());
  auto& shown = Engine().CreateObject("shown", &root.GetTransform());
  auto* inHidden = hidden.AddComponent<Recorder>(journal, "h");
  auto* inShown = shown.AddComponent<Recorder>(journal, "s");
  // hidden comes first among the children, so the search that includes inactive objects returns
  // its component, while the default one passes on to shown.
  hidden.SetActive(false);
  EXPECT_EQ(root.GetComponentInChildren<Recorder>(), inShown);
  EXPECT_EQ(root.GetComponentInChildren<Recorder>(true), inHidden);
  EXPECT_EQ(root.GetComponentsInChildren<Recorder>(true).size(), 2u);
  EXPECT_EQ(root.FindChild("shown"), &shown);
}

TEST_F(LifecycleTest, UnloadingASceneDestroysItsObjectsButNotKeptAliveOnes) {
  engine::Scene& level = Engine().CreateScene("level", 2);
  auto& doomed = Engine().CreateObjectIn(level, "doomed");
  auto& kept = Engine().CreateObjectIn(level, "kept");
  kept.AddComponent<Recorder>(journal, "kept");
  doomed.AddComponent<Recorder>(journal, "doomed");
  // Spares kept from the level's end and must precede the unload, which destroys at once, without
  // a step.
  Engine().KeepAlive(kept);
  engine::Ref<engine::SceneObject> doomedRef(&doomed), keptRef(&kept);
  Take();
  Engine().UnloadScene(level);
  EXPECT_EQ(Take(), (Steps{"doomed.OnDisable", "doomed.OnDestroy"}));
  EXPECT_FALSE(doomedRef.Exists());
  EXPECT_TRUE(keptRef.Exists());
  EXPECT_EQ(Engine().FindScene(2), nullptr);
  Step();
  EXPECT_EQ(Engine().FindObject("kept"), &kept);
}

TEST_F(LifecycleTest, ReparentingIntoAnotherSceneMovesTheObject) {
  engine::Scene& other = Engine().CreateScene("other", 3);
  auto& anchor = Engine().CreateObjectIn(other, "anchor");
  auto& moving = Engine().CreateObject("moving");
  EXPECT_EQ(moving.GetScene(), &Engine().ActiveScene());
  moving.GetTransform().SetParent(&anchor.GetTransform());
  EXPECT_EQ(moving.GetScene(), &other);
  // moving is now a child, so it joins the scene without becoming one of its roots.
  auto roots = other.RootObjects();
  EXPECT_EQ(roots, (std::vector<engine::SceneObject*>{&anchor}));
}

// Component types with one kind of step each, written to the same journal: the frame passes visit only those with
// a step, so these pin that a step is never lost whichever way a type comes by it.
class Journaled : public engine::Component {
 public:
  Journaled(std::vector<std::string>& journal, std::string name) : journal_(journal), name_(std::move(name)) {}

 protected:
  // Writes lines in the same form as Recorder, so both kinds can be compared in one sequence.
  void Note(const char* step) { journal_.push_back(name_ + "." + step); }

 private:
  std::vector<std::string>& journal_;
  std::string name_;
};

class FrameStepper : public Journaled {
 public:
  using Journaled::Journaled;

 protected:
  void Update() override { Note("Update"); }
};

// Its step comes from the class above.
class InheritedFrameStepper : public FrameStepper {
 public:
  using FrameStepper::FrameStepper;
};

class PrivatePhysicsStepper : public Journaled {
 public:
  using Journaled::Journaled;

 private:
  // Private here, so code outside cannot name it through this type, yet a virtual call through the
  // base still reaches it.
  void FixedUpdate() override { Note("FixedUpdate"); }
};

// No per-frame or physics step: only its first-frame step shows it is alive.
class Stepless : public Journaled {
 public:
  using Journaled::Journaled;

 protected:
  void Start() override { Note("Start"); }
};

TEST_F(LifecycleTest, FramePassesKeepCreationOrderAcrossComponentsWithAndWithoutSteps) {
  auto& object = Engine().CreateObject("o");
  auto* frame = object.AddComponent<FrameStepper>(journal, "frame");
  object.AddComponent<Stepless>(journal, "none");
  // On a second object and made before "both" on the first: physics.FixedUpdate leads
  // both.FixedUpdate below, so the order follows creation across objects and not the objects
  // themselves.
  Engine().CreateObject("p").AddComponent<PrivatePhysicsStepper>(journal, "physics");
  object.AddComponent<InheritedFrameStepper>(journal, "inherited");
  object.AddComponent<Recorder>(journal, "both");
  Take();
  Step();  // 1/60 s: no physics step yet
  EXPECT_EQ(Take(), (Steps{"none.Start", "both.Start", "frame.Update", "inherited.Update", "both.Update"}));
  Step();
  EXPECT_EQ(Take(), (Steps{"physics.FixedUpdate", "both.FixedUpdate", "frame.Update", "inherited.Update",
                           "both.Update"}));
  // Removing one component and adding another between the same two frames checks that the pass
  // keeps the rest in order.
  Engine().Destroy(*frame);
  object.AddComponent<FrameStepper>(journal, "late");
  Step();
  EXPECT_EQ(Take(), (Steps{"physics.FixedUpdate", "both.FixedUpdate", "frame.Update", "inherited.Update",
                           "both.Update", "late.Update"}))
      << "a destroyed one steps to the frame's end, one added between frames comes last";
  Step();
  EXPECT_EQ(Take(), (Steps{"physics.FixedUpdate", "both.FixedUpdate", "inherited.Update", "both.Update",
                           "late.Update"}));
}

TEST_F(LifecycleTest, ComponentLookUpFollowsAdditionsDestructionsAndManyTypesAskedInTurn) {
  auto& object = Engine().CreateObject("o");
  auto* recorder = object.AddComponent<Recorder>(journal, "r");
  // Asked before such a component exists, so an answer of null that was remembered must give way
  // once one is added.
  EXPECT_EQ(object.GetComponent<FrameStepper>(), nullptr);
  auto* inherited = object.AddComponent<InheritedFrameStepper>(journal, "i");
  EXPECT_EQ(object.GetComponent<FrameStepper>(), inherited) << "a type found through its base";
  EXPECT_EQ(object.GetComponent<engine::Component>(), recorder);
  // More types than are remembered at once, asked twice in turn.
  for (int round = 0; round < 2; ++round) {
    EXPECT_EQ(object.GetComponent<Recorder>(), recorder);
    EXPECT_EQ(object.GetComponent<InheritedFrameStepper>(), inherited);
    // Recorder does not derive from Journaled, so the later component is the match here although
    // recorder comes first in the list.
    EXPECT_EQ(object.GetComponent<Journaled>(), inherited);
    EXPECT_EQ(object.GetComponent<Stepless>(), nullptr);
    EXPECT_EQ(object.GetComponent<PrivatePhysicsStepper>(), nullptr);
    EXPECT_EQ(object.GetComponent<const Recorder>(), recorder);
  }
  Engine().Destroy(*recorder);
  EXPECT_EQ(object.GetComponent<Recorder>(), recorder) << "still found while its destruction is pending";
  Step();
  // The component is destroyed by now; a remembered pointer would dangle, so the lookup has to
  // drop it with the destruction.
  EXPECT_EQ(object.GetComponent<Recorder>(), nullptr);
  EXPECT_EQ(object.GetComponent<engine::Component>(), inherited);
  auto* again = object.AddComponent<Recorder>(journal, "r2");
  EXPECT_EQ(object.GetComponent<Recorder>(), again);
  EXPECT_EQ(object.GetComponent<engine::Component>(), inherited) << "the first in the list, not the newest";
}

}  // namespace
