#pragma once

#include <span>

#include "app/traced_event.h"

namespace app {

// The game events a run's trace writes, one entry each.
std::span<const TracedEvent> GameTracedEvents();

}  // namespace app
