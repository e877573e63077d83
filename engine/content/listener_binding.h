#pragma once

#include <functional>
#include <memory>
#include <typeindex>
#include <vector>

#include <nlohmann/json_fwd.hpp>

#include "engine/content/parse_context.h"
#include "engine/content/record_types.h"

namespace engine::content {

// An authored listener: an operation of a component of the file, with an optional fixed argument.
struct PreparedListener {
  ComponentSlot target;
  const OperationBinding* operation = nullptr;
  std::shared_ptr<const PreparedArgument> argument;  // null: the raised value, or nothing
};

// Reads an event's listener list, checking each operation against the argument the event passes (typeid(void)
// for none): without a fixed argument the operation must take nothing or exactly that argument.
bool ReadListeners(const nlohmann::json& value, ParseContext& context, std::type_index eventArgument,
                   std::vector<PreparedListener>& out);

// The call the listener makes on its target: `raised` points to the value the event passes (null for none).
std::function<void(Component& target, const void* raised)> BindListener(const PreparedListener& listener,
                                                                        const Resolver& resolver);

}  // namespace engine::content
