/*
 * Turns raised events into trace lines. The constructor checks the table against the registry,
 * builds one Line per entry, grouped by component type, then asks the engine to report new
 * components; Tap hooks their events to the matching Lines, and OnRaise writes.
 */
#include "app/event_trace.h"

#include <set>
#include <stdexcept>
#include <string>
#include <string_view>
#include <utility>

namespace app {
namespace {

[[noreturn]] void Refuse(const TracedEvent& entry, const std::string& problem) {
  throw std::logic_error("traced event '" + std::string(entry.component) + "." + std::string(entry.event) + "' " +
                         problem);
}

}  // namespace

EventTrace::EventTrace(TraceWriter& out, engine::Engine& engine, const engine::content::Registry& registry,
                       std::span<const TracedEvent> events)
    : out_(out), engine_(engine), registry_(registry) {
  std::set<std::pair<std::string_view, std::string_view>> traced;
  for (const TracedEvent& entry : events) {
    const engine::content::ComponentType* type = registry.FindComponent(entry.component);
    if (!type) Refuse(entry, "names no registered component");
    const engine::content::EventBinding* binding = type->FindEvent(entry.event);
    if (!binding) Refuse(entry, "names no registered event of its component");
    if (!binding->IsObservable()) Refuse(entry, "cannot be observed");
    if (binding->ArgumentType() != *entry.argument) Refuse(entry, "carries another type than its entry reads");
    if (!traced.emplace(entry.component, entry.event).second) Refuse(entry, "is traced twice");
    lines_.push_back(std::make_unique<Line>(entry, *binding, *this));
    // The Line lives on the heap, so this pointer stays good while lines_ grows.
    linesByType_[type].push_back(lines_.back().get());
  }
  // Registered last: if Refuse throws above, the destructor does not run, and no observer stays
  // behind in the engine.
  creationObserver_ = engine.AddCreationObserver([this](engine::Component& component) { Tap(component); });
}

EventTrace::~EventTrace() { engine_.RemoveCreationObserver(creationObserver_); }

void EventTrace::Tap(engine::Component& component) {
  const auto found = linesByType_.find(registry_.FindComponent(typeid(component)));
  if (found == linesByType_.end()) return;
  // Sweeps out detached taps only when the new ones might not fit: with capacity 8 and 7 taps, two
  // lines trigger it, one does not.
  if (taps_.size() + found->second.size() > taps_.capacity()) {
    std::erase_if(taps_, [](const std::unique_ptr<engine::EventTap>& tap) { return !tap->IsAttached(); });
  }
  const std::string& typeName = found->first->Name();
  for (Line* line : found->second) {
    if (engine::ObservableEvent* event = line->Binding().ObservableOf(component)) {
      taps_.push_back(std::make_unique<engine::EventTap>(*event, component, typeName, line->Binding().Name(), *line));
    }
  }
}

// The fields are worked out anew at each raise, from that raise.
void EventTrace::Line::OnRaise(const engine::ObservedRaise& raise) {
  trace_.out_.Write(entry_.line, entry_.fields(raise, trace_.registry_));
}

}  // namespace app
