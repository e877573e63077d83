#pragma once

#include "engine/scene/event_listeners.h"

namespace engine {

// The event of a control, carrying one argument of type T; UIEvent<void> carries none.
template <class T>
class UIEvent : public EventListeners<const T&> {
 public:
  using Argument = T;
};

template <>
class UIEvent<void> : public EventListeners<> {
 public:
  using Argument = void;
};

}  // namespace engine
