#pragma once

#include <map>
#include <memory>
#include <span>
#include <vector>

#include "app/trace_writer.h"
#include "app/traced_event.h"
#include "engine/content/registry.h"
#include "engine/runtime/engine.h"
#include "engine/scene/event_observation.h"

namespace app {

// Writes a trace line for every raise of the table's events by the components made from now on. Each such
// component is tapped as it is attached to its object, so its first raise is heard, and every line is written
// before the event's listeners run: the trace reads in causal order. Throws std::logic_error for an entry that the
// registry does not declare as an observable event carrying the entry's type. The engine, the registry and the
// table must outlive it.
class EventTrace {
 public:
  EventTrace(TraceWriter& out, engine::Engine& engine, const engine::content::Registry& registry,
             std::span<const TracedEvent> events);
  ~EventTrace();
  EventTrace(const EventTrace&) = delete;
  EventTrace& operator=(const EventTrace&) = delete;

 private:
  // Writes the lines of one table entry.
  class Line final : public engine::EventObserver {
   public:
    Line(const TracedEvent& entry, const engine::content::EventBinding& binding, const EventTrace& trace)
        : entry_(entry), binding_(binding), trace_(trace) {}
    void OnRaise(const engine::ObservedRaise& raise) override;
    const engine::content::EventBinding& Binding() const { return binding_; }

   private:
    const TracedEvent& entry_;
    const engine::content::EventBinding& binding_;
    const EventTrace& trace_;
  };

  void Tap(engine::Component& component);

  TraceWriter& out_;
  engine::Engine& engine_;
  const engine::content::Registry& registry_;
  std::vector<std::unique_ptr<Line>> lines_;
  std::map<const engine::content::ComponentType*, std::vector<Line*>> linesByType_;
  // Taps of components that are gone are dropped before the list grows.
  std::vector<std::unique_ptr<engine::EventTap>> taps_;
  engine::Engine::CreationObserverId creationObserver_;
};

}  // namespace app
