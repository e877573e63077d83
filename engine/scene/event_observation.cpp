/*
 * Keeps the chain of taps that hangs off an observed event: construction appends, destruction
 * unlinks, and a raise walks the chain with one shared value.
 */
#include "engine/scene/event_observation.h"

namespace engine {

void ObservableEvent::Tell(const void* value, const std::type_info& type) const {
  for (const EventTap* tap = tap_; tap;) {
    // Read before the call: the observer may destroy this tap meanwhile.
    const EventTap* next = tap->next_;
    tap->observer_.OnRaise(ObservedRaise{tap->source_, tap->component_, tap->eventName_, value, type});
    tap = next;
  }
}

EventTap::EventTap(ObservableEvent& event, const Component& source, std::string_view component,
                   std::string_view eventName, EventObserver& observer)
    : event_(&event), source_(source), component_(component), eventName_(eventName), observer_(observer) {
  // Following the links rather than the nodes lets the first tap and later ones be appended alike.
  EventTap** link = &event.tap_;
  while (*link) link = &(*link)->next_;
  *link = this;
}

EventTap::~EventTap() {
  // The event went first and cleared this pointer, so there is no chain to leave.
  if (!event_) return;
  EventTap** link = &event_->tap_;
  while (*link != this) link = &(*link)->next_;
  *link = next_;
}

}  // namespace engine
