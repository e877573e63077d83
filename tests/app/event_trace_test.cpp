/*
 * Checks how a table of traced events becomes JSON lines. The fixture registers Walker and a probe
 * component and puts a TraceWriter over a string stream; each test builds an EventTrace from the
 * writer, the engine, the registry and its own table, raises events and reads the text back
 * through Lines. Order matters: the trace follows components created after it, so a walker that
 * should be traced is made once the trace exists.
 */
#include "app/event_trace.h"

#include <memory>
#include <sstream>
#include <stdexcept>
#include <string>
#include <vector>

#include <gmock/gmock.h>
#include <gtest/gtest.h>
#include <nlohmann/json.hpp>

#include "app/trace_writer.h"
#include "app/traced_event.h"
#include "engine/content/registry.h"
#include "engine/ui/ui_event.h"
#include "support/content_probe.h"
#include "support/engine_fixture.h"

namespace {

using ::testing::ElementsAre;
using ::testing::HasSubstr;
using ::testing::IsEmpty;

// Crawl is left out of the registration below on purpose: its raise shows what is written for a
// value without a name.
enum class Gait { Walk, Run, Crawl };

// Walks a distance and tells of it.
class Walker : public engine::Component {
 public:
  engine::UIEvent<int> Stepped;
  engine::UIEvent<Gait> GaitChanged;
  engine::UIEvent<void> Stopped;
  int distance = 0;
};

class EventTraceTest : public testing_support::EngineTest {
 protected:
  // A table entry is looked up by these registered names, so the strings here must match the ones
  // the tests pass to Traced.
  EventTraceTest() {
    registry.Enum<Gait>("Gait", {{"Walk", Gait::Walk}, {"Run", Gait::Run}});
    registry.Component<Walker>("Walker")
        .Event("Stepped", &Walker::Stepped)
        .Event("GaitChanged", &Walker::GaitChanged)
        .Event("Stopped", &Walker::Stopped);
    testing_support::RegisterProbe(registry);
  }

  Walker& MakeWalker(const std::string& name) { return *Engine().CreateObject(name).AddComponent<Walker>(); }

  // The lines without their time and frame.
  std::vector<std::string> Lines() const {
    // Parsing each line also proves that it is valid JSON. The ordered type keeps the fields as
    // written, so the expected strings check their order too.
    std::vector<std::string> lines;
    std::istringstream in(text.str());
    for (std::string line; std::getline(in, line);) {
      nlohmann::ordered_json parsed = nlohmann::ordered_json::parse(line);
      parsed.erase("t");
      parsed.erase("frame");
      lines.push_back(parsed.dump());
    }
    return lines;
  }

  engine::content::Registry registry;
  // Declared before the writer, which is built on it and must not outlive it.
  std::ostringstream text;
  app::TraceWriter writer{text};
};

TEST_F(EventTraceTest, EachEntryWritesItsLineWithFieldsReadAtTheRaiseBeforeAnyListener) {
  // One entry of each kind: no value, a value with fields, and an enumeration. As changes the
  // event name in the line, so Stepped appears as Step. The lambda reads a field from the
  // component that raised the event.
  const app::TracedEvent events[] = {
      app::Traced<>("Walker", "Stopped"),
      app::Traced<int>("Walker", "Stepped",
                       {{"object", app::kSourceObjectName},
                        {"value", app::kRaisedValue},
                        {"distance", [](const app::TracedRaise<int>& raise) {
                           return app::Json(static_cast<const Walker&>(raise.source).distance);
                         }}})
          .As("Step"),
      app::Traced<Gait>("Walker", "GaitChanged", {{"gait", app::kRaisedEnumerator}, {"number", app::kRaisedNumber}}),
  };
  app::EventTrace trace(writer, Engine(), registry, events);
  Walker& walker = MakeWalker("Scout");
  // A listener that changes what the line reads: the line was written before it ran.
  walker.Stepped.Subscribe([&walker](const int& length) { walker.distance += length; });

  // The distance shows the order: the first line has 0 because the listener adds 2 only
  // afterwards, and the second has 2, not 5.
  walker.Stepped.Raise(2);
  walker.Stepped.Raise(3);
  // Run is registered, so gait is its name and number is 1. For Crawl both fields are the number
  // 2.
  walker.GaitChanged.Raise(Gait::Run);
  walker.GaitChanged.Raise(Gait::Crawl);  // no registered name
  walker.Stopped.Raise();

  EXPECT_THAT(Lines(), ElementsAre(R"({"event":"Step","object":"Scout","value":2,"distance":0})",
                                   R"({"event":"Step","object":"Scout","value":3,"distance":2})",
                                   R"({"event":"GaitChanged","gait":"Run","number":1})",
                                   R"({"event":"GaitChanged","gait":2,"number":2})", R"({"event":"Stopped"})"));
}

TEST_F(EventTraceTest, OnlyTheTableEventsOfComponentsMadeAfterTheTraceAreWritten) {
  // Made before the trace, so its Stopped below leaves no line.
  Walker& before = MakeWalker("Before");
  const app::TracedEvent events[] = {app::Traced<>("Walker", "Stopped")};
  app::EventTrace trace(writer, Engine(), registry, events);
  Walker& after = MakeWalker("After");
  // An event of another component type that the table does not list.
  Engine().CreateObject("Probe").AddComponent<testing_support::Probe>()->Changed.Raise(1.0f);

  before.Stopped.Raise();
  after.Stepped.Raise(1);
  after.Stopped.Raise();

  EXPECT_THAT(Lines(), ElementsAre(R"({"event":"Stopped"})"));
}

TEST_F(EventTraceTest, TheTraceAndItsComponentsMayGoInEitherOrder) {
  const app::TracedEvent events[] = {app::Traced<>("Walker", "Stopped")};
  // Held by pointer so that the test can end the trace while a walker still lives.
  auto trace = std::make_unique<app::EventTrace>(writer, Engine(), registry, events);
  // Many come and go, so the taps of the gone are dropped along the way.
  for (int i = 0; i < 100; ++i) {
    Engine().Destroy(MakeWalker("Gone").Owner());
    Step();
  }
  Walker& staying = MakeWalker("Staying");
  staying.Stopped.Raise();
  // From here on the walker outlives the trace: its next raise must neither write a line nor reach
  // the destroyed trace. A walker made after this point goes unnoticed as well.
  trace.reset();
  staying.Stopped.Raise();
  MakeWalker("Unseen").Stopped.Raise();

  EXPECT_THAT(Lines(), ElementsAre(R"({"event":"Stopped"})"));
}

TEST_F(EventTraceTest, AnEntryTheRegistryDoesNotDeclareIsRefusedNamingIt) {
  struct Case {
    app::TracedEvent entry;
    const char* problem;
  };
  // The entry's value type must match the declared one: Stepped carries an int, so both float and
  // no value at all are refused.
  const Case cases[] = {
      {app::Traced<>("Runner", "Stopped"), "'Runner.Stopped' names no registered component"},
      {app::Traced<>("Walker", "Halted"), "'Walker.Halted' names no registered event"},
      {app::Traced<>("Probe", "Count"), "'Probe.Count' names no registered event"},
      {app::Traced<>("Probe", "Pinged"), "'Probe.Pinged' cannot be observed"},
      {app::Traced<float>("Walker", "Stepped"), "'Walker.Stepped' carries another type"},
      {app::Traced<>("Walker", "Stepped"), "'Walker.Stepped' carries another type"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.problem);
    const app::TracedEvent events[] = {c.entry};
    try {
      app::EventTrace trace(writer, Engine(), registry, events);
      // Reached only if the constructor did not throw.
      ADD_FAILURE() << "accepted";
    } catch (const std::logic_error& e) {
      EXPECT_THAT(e.what(), HasSubstr(c.problem));
    }
  }
  // The same event twice is refused even when As gives the second entry another name in the trace.
  const app::TracedEvent twice[] = {app::Traced<>("Walker", "Stopped"), app::Traced<>("Walker", "Stopped").As("Halt")};
  EXPECT_THROW(app::EventTrace(writer, Engine(), registry, twice), std::logic_error);
  // A refused trace left nothing behind.
  MakeWalker("Scout").Stopped.Raise();
  EXPECT_THAT(Lines(), IsEmpty());
}

}  // namespace
