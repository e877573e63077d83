#pragma once

#include <stdexcept>
#include <string>
#include <string_view>

#include "engine/scene/object.h"

namespace game {

// The target of an authored reference or a manager's single instance. A missing one throws, so the engine
// reports the failure of the step, listener or asynchronous method that needed it instead of crashing.
template <class T>
T& Required(const engine::Ref<T>& reference, std::string_view name) {
  if (T* target = reference.Get()) return *target;
  std::string message = "missing ";
  message += name;
  throw std::logic_error(message);
}

}  // namespace game
