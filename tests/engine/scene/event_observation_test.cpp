/*
 * Taps component events and checks what an observer hears, when, and for how long. A test finds
 * the event through the component's registration, binds it to an observer with an EventTap, and
 * raises it; the raise reaches the taps first, then authored listeners, then those subscribed in
 * code. Observers and listeners append to one journal, so its order is the order of delivery. A
 * tap lasts until it is destroyed and has to stay in scope while raises are expected.
 */
#include "engine/scene/event_observation.h"

#include <memory>
#include <stdexcept>
#include <string>
#include <string_view>
#include <vector>

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include "engine/content/registry.h"
#include "engine/runtime/engine.h"
#include "engine/scene/scene_object.h"
#include "engine/ui/ui_event.h"
#include "support/content_probe.h"
#include "support/engine_fixture.h"

namespace {

using ::testing::ElementsAre;
using ::testing::IsEmpty;

// Two events; with `pingAtAwake` it raises Pinged from its creation step, as content-made components do.
class Beacon : public engine::Component {
 public:
  explicit Beacon(bool pingAtAwake = false) : pingAtAwake_(pingAtAwake) {}

  engine::UIEvent<int> Pinged;
  engine::UIEvent<void> Echoed;

 protected:
  void Awake() override {
    // Creation steps run inside AddComponent, so a tap made after MakeBeacon returns misses this
    // raise; a creation observer can be there in time.
    if (pingAtAwake_) Pinged.Raise(1);
  }

 private:
  bool pingAtAwake_;
};

// Writes what it hears into a journal that the listeners write into as well.
class JournalObserver final : public engine::EventObserver {
 public:
  explicit JournalObserver(std::vector<std::string>& journal, std::string name = "observed")
      : journal_(journal), name_(std::move(name)) {}

  void OnRaise(const engine::ObservedRaise& raise) override {
    std::string line = name_ + " " + std::string(raise.component) + "." + std::string(raise.event) + " of " +
                       raise.source.Owner().Name();
    // A void event has no value, and reading one as the wrong type throws, so the type is checked
    // first. The result reads "observed Beacon.Pinged of Tower 7".
    if (raise.type == typeid(int)) line += " " + std::to_string(raise.ValueAs<int>());
    journal_.push_back(line);
    // Called after the line is written, since the callback may destroy the tap that is delivering
    // this raise.
    if (onRaise) onRaise();
  }

  std::function<void()> onRaise;

 private:
  std::vector<std::string>& journal_;
  std::string name_;
};

class EventObservationTest : public testing_support::EngineTest {
 protected:
  EventObservationTest() {
    // These names, not the C++ members, are what Tap looks up and what the observer is told.
    registry.Component<Beacon>("Beacon").Event("Pinged", &Beacon::Pinged).Event("Echoed", &Beacon::Echoed);
    testing_support::RegisterProbe(registry);
  }

  Beacon& MakeBeacon(const std::string& name, bool pingAtAwake = false) {
    return *Engine().CreateObject(name).AddComponent<Beacon>(pingAtAwake);
  }

  // The way an observer joins an event: through the event's registration.
  std::unique_ptr<engine::EventTap> Tap(engine::Component& component, std::string_view event,
                                        engine::EventObserver& observer) {
    // typeid of a reference to a polymorphic object gives its dynamic type, so a Beacon is found
    // through a plain Component. The lookups are dereferenced unchecked: pass registered
    // components and observable events.
    const engine::content::ComponentType* type = registry.FindComponent(typeid(component));
    const engine::content::EventBinding* binding = type->FindEvent(event);
    return std::make_unique<engine::EventTap>(*binding->ObservableOf(component), component, type->Name(),
                                              binding->Name(), observer);
  }

  engine::content::Registry registry;
  std::vector<std::string> journal;
  JournalObserver observer{journal};
};

TEST_F(EventObservationTest, AnObserverHearsTheRegisteredNameAndValueBeforeAnyListener) {
  Beacon& beacon = MakeBeacon("Tower");
  // Subscribed before the authored listener yet heard after it, so the order comes from the kind
  // of listener and not from the time of joining.
  beacon.Pinged.Subscribe([this](const int& value) { journal.push_back("code listener " + std::to_string(value)); });
  // Authored listeners run first of all listeners; one of them raises another observed event.
  beacon.Pinged.AddAuthoredListener({}, [this, &beacon](const int& value) {
    journal.push_back("authored listener " + std::to_string(value));
    // A nested raise runs to its end before this listener returns, which puts its line ahead of
    // the code listener's.
    beacon.Echoed.Raise();
  });
  const auto pinged = Tap(beacon, "Pinged", observer);
  const auto echoed = Tap(beacon, "Echoed", observer);

  beacon.Pinged.Raise(7);

  EXPECT_THAT(journal, ElementsAre("observed Beacon.Pinged of Tower 7", "authored listener 7",
                                   "observed Beacon.Echoed of Tower", "code listener 7"));
}

TEST_F(EventObservationTest, ARaiseNobodyObservesReachesOnlyItsListeners) {
  Beacon& tapped = MakeBeacon("Tapped");
  Beacon& other = MakeBeacon("Other");
  int heard = 0;
  other.Pinged.Subscribe([&heard](const int&) { ++heard; });
  tapped.Echoed.Subscribe([&heard] { ++heard; });
  const auto tap = Tap(tapped, "Pinged", observer);

  // One raise is the tapped event on another component, the other a different event on the tapped
  // component; neither may reach the tap.
  other.Pinged.Raise(1);
  tapped.Echoed.Raise();

  EXPECT_EQ(heard, 2);
  EXPECT_THAT(journal, IsEmpty());
  EXPECT_TRUE(tapped.Pinged.IsObserved());
  EXPECT_FALSE(other.Pinged.IsObserved());
  EXPECT_FALSE(tapped.Echoed.IsObserved());
}

TEST_F(EventObservationTest, TheRegistryOffersTheEngineEventListsOfItsOwnTypeOnly) {
  Beacon& beacon = MakeBeacon("Tower");
  auto& probe = *Engine().CreateObject("Probe").AddComponent<testing_support::Probe>();
  const engine::content::ComponentType& probeType = *registry.FindComponent(typeid(probe));
  const engine::content::ComponentType& beaconType = *registry.FindComponent(typeid(beacon));

  EXPECT_EQ(beaconType.FindEvent("Pinged")->ArgumentType(), typeid(int));
  EXPECT_EQ(beaconType.FindEvent("Echoed")->ArgumentType(), typeid(void));
  EXPECT_EQ(beaconType.FindEvent("Pinged")->ObservableOf(probe), nullptr) << "another type's component";
  EXPECT_TRUE(probeType.FindEvent("Changed")->IsObservable());
  EXPECT_EQ(probeType.FindEvent("Changed")->ObservableOf(probe), &probe.Changed);
  // An event kind of its own, not an engine event list, cannot be observed.
  EXPECT_FALSE(probeType.FindEvent("Pinged")->IsObservable());
  EXPECT_EQ(probeType.FindEvent("Pinged")->ObservableOf(probe), nullptr);
  EXPECT_EQ(probeType.FindEvent("Count"), nullptr) << "a plain field";
  EXPECT_EQ(probeType.FindEvent("Ping"), nullptr) << "an operation";
}

TEST_F(EventObservationTest, ATapHearsUntilItIsDestroyedAndOutlivesItsEventHarmlessly) {
  Beacon& beacon = MakeBeacon("Tower");
  auto tap = Tap(beacon, "Pinged", observer);
  beacon.Pinged.Raise(1);
  tap.reset();
  beacon.Pinged.Raise(2);
  EXPECT_THAT(journal, ElementsAre("observed Beacon.Pinged of Tower 1"));
  EXPECT_FALSE(beacon.Pinged.IsObserved());

  tap = Tap(beacon, "Pinged", observer);
  Engine().Destroy(beacon.Owner());
  // The step carries out the destruction and frees the event, leaving beacon dangling; from here
  // on just the tap is used.
  Step();
  EXPECT_FALSE(tap->IsAttached());
  tap.reset();  // touches nothing of the freed event
}

TEST_F(EventObservationTest, AMovedEventTakesItsTapsAndListenersAlong) {
  Beacon& beacon = MakeBeacon("Tower");
  // On the heap so that the old event can be freed after the move: a tap still pointing at it
  // would then be reading freed memory.
  auto first = std::make_unique<engine::UIEvent<int>>();
  engine::EventTap tap(*first, beacon, "Beacon", "Moved", observer);
  first->Subscribe([this](int value) { journal.push_back("listener " + std::to_string(value)); });

  engine::UIEvent<int> moved(std::move(*first));
  first.reset();  // the old place no longer holds the tap
  EXPECT_TRUE(tap.IsAttached());
  moved.Raise(3);
  EXPECT_THAT(journal, ElementsAre("observed Beacon.Moved of Tower 3", "listener 3"));
}

TEST_F(EventObservationTest, SeveralTapsHearInTheOrderMadeAndAnObserverMayDropItsOwnTapMeanwhile) {
  Beacon& beacon = MakeBeacon("Tower");
  JournalObserver first(journal, "first");
  JournalObserver second(journal, "second");
  JournalObserver third(journal, "third");
  auto firstTap = Tap(beacon, "Pinged", first);
  auto secondTap = Tap(beacon, "Pinged", second);
  auto thirdTap = Tap(beacon, "Pinged", third);
  // The second observer destroys its tap while the raise is being delivered; the third has to hear
  // the same raise even so. With the first tap dropped as well, the raise of 2 reaches the third
  // alone.
  second.onRaise = [&secondTap] { secondTap.reset(); };

  beacon.Pinged.Raise(1);
  firstTap.reset();
  beacon.Pinged.Raise(2);

  EXPECT_THAT(journal, ElementsAre("first Beacon.Pinged of Tower 1", "second Beacon.Pinged of Tower 1",
                                   "third Beacon.Pinged of Tower 1", "third Beacon.Pinged of Tower 2"));
}

TEST_F(EventObservationTest, ReadingARaisedValueAsAnotherTypeIsRefused) {
  Beacon& beacon = MakeBeacon("Tower");
  struct WrongReader final : engine::EventObserver {
    void OnRaise(const engine::ObservedRaise& raise) override { static_cast<void>(raise.ValueAs<float>()); }
  } reader;
  const auto tap = Tap(beacon, "Pinged", reader);
  // The exception leaves OnRaise and passes through Raise to whoever raised the event.
  EXPECT_THROW(beacon.Pinged.Raise(1), std::logic_error);
}

TEST_F(EventObservationTest, ACreationObserverJoinsEachComponentBeforeItsCreationStepUntilRemoved) {
  std::vector<std::unique_ptr<engine::EventTap>> taps;
  const auto id = Engine().AddCreationObserver([&](engine::Component& component) {
    // Tap needs a registered type with this event, so other components are passed over.
    if (dynamic_cast<Beacon*>(&component)) taps.push_back(Tap(component, "Pinged", observer));
  });

  MakeBeacon("Alone", true);
  {
    // As content loading builds objects: the creation steps run when the whole hierarchy is complete.
    engine::Engine::ConstructionScope scope(Engine());
    engine::SceneObject& parent = Engine().CreateObject("Parent");
    Engine().CreateObject("Child", &parent.GetTransform()).AddComponent<Beacon>(true);
  }
  // The last beacon pings in its Awake as well, so without the removal there would be a third line
  // and a third tap.
  Engine().RemoveCreationObserver(id);
  MakeBeacon("Unwatched", true);

  EXPECT_THAT(journal, ElementsAre("observed Beacon.Pinged of Alone 1", "observed Beacon.Pinged of Child 1"));
  EXPECT_EQ(taps.size(), 2u);
}

}  // namespace
