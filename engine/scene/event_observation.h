#pragma once

#include <stdexcept>
#include <string>
#include <string_view>
#include <typeinfo>

namespace engine {

class Component;

// One raise of an observed event, as its observer hears it: before any listener of the event runs.
struct ObservedRaise {
  const Component& source;     // the component the event belongs to
  std::string_view component;  // the registered names of the component's type and of the event
  std::string_view event;
  const void* value;           // the raised argument; null for an event that carries none
  const std::type_info& type;  // its type; typeid(void) for none

  // Throws std::logic_error when the event carries another type.
  template <class T>
  const T& ValueAs() const {
    if (type != typeid(T) || value == nullptr) {
      throw std::logic_error("event '" + std::string(component) + "." + std::string(event) +
                             "' does not carry the type it is read as");
    }
    return *static_cast<const T*>(value);
  }
};

class EventObserver {
 public:
  virtual void OnRaise(const ObservedRaise& raise) = 0;

 protected:
  ~EventObserver() = default;
};

class EventTap;

// The part of an event list that observers hook into: one pointer, null while nobody observes, so that a raise
// nobody observes costs one test and allocates nothing.
class ObservableEvent {
 public:
  ObservableEvent(const ObservableEvent&) = delete;
  ObservableEvent& operator=(const ObservableEvent&) = delete;

  bool IsObserved() const { return tap_ != nullptr; }

 protected:
  ObservableEvent() = default;
  // Taps follow the event they hear, so that an event held in a record can live in a growing list.
  ObservableEvent(ObservableEvent&& other) noexcept;
  ~ObservableEvent();

  // Called by a raise before its listeners: every tap hears it, in the order they were made.
  void Observe(const void* value, const std::type_info& type) const {
    if (tap_) [[unlikely]] Tell(value, type);
  }

 private:
  friend class EventTap;
  void Tell(const void* value, const std::type_info& type) const;

  EventTap* tap_ = nullptr;  // the first of a chain
};

// Lets one observer hear every raise of one event list, a member of `source` registered as `component`.`event`
// (the names must outlive the tap). Either side may go first: the tap detaches itself from the event when
// destroyed, and the event detaches the tap when it is. An observer may destroy its own tap while it hears a raise.
class EventTap {
 public:
  EventTap(ObservableEvent& event, const Component& source, std::string_view component, std::string_view eventName,
           EventObserver& observer);
  ~EventTap();
  EventTap(const EventTap&) = delete;
  EventTap& operator=(const EventTap&) = delete;

  // False once the event is gone.
  bool IsAttached() const { return event_ != nullptr; }

 private:
  friend class ObservableEvent;

  ObservableEvent* event_;
  EventTap* next_ = nullptr;
  const Component& source_;
  std::string_view component_;
  std::string_view eventName_;
  EventObserver& observer_;
};

inline ObservableEvent::ObservableEvent(ObservableEvent&& other) noexcept : tap_(other.tap_) {
  other.tap_ = nullptr;
  for (EventTap* tap = tap_; tap; tap = tap->next_) tap->event_ = this;
}

inline ObservableEvent::~ObservableEvent() {
  for (EventTap* tap = tap_; tap; tap = tap->next_) tap->event_ = nullptr;
}

}  // namespace engine
