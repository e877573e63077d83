#pragma once

#include "engine/scene/event_listeners.h"

namespace game {

using SubscriptionId = engine::SubscriptionId;

// A multicast event with one argument of type T; GameEvent<> has none.
template <class T = void>
class GameEvent : public engine::EventListeners<const T&> {};

template <>
class GameEvent<void> : public engine::EventListeners<> {};

}  // namespace game
