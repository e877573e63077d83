/*
 * Turns an event's authored listener list into PreparedListener entries, and later each entry into
 * a callable. ReadListeners does the checking: shape, names, and the operation's parameter against
 * what the event passes. BindListener repeats none of this, so it must be given an entry that was
 * read successfully, whose operation is set and whose parameter fits.
 */
#include "engine/content/listener_binding.h"

#include <string>

#include <nlohmann/json.hpp>

#include "engine/content/json_keys.h"

namespace engine::content {
namespace {

bool ReadListener(const nlohmann::json& value, ParseContext& context, std::type_index eventArgument,
                  PreparedListener& out) {
  if (!value.is_object()) {
    context.Error(value, "a listener must be an object with target, component and operation");
    return false;
  }
  if (!OnlyKeys(value, {"target", "component", "operation", "argument"}, context)) return false;
  const nlohmann::json* target = RequiredString(value, "target", context);
  const nlohmann::json* component = RequiredString(value, "component", context);
  const nlohmann::json* operation = RequiredString(value, "operation", context);
  // Tested only after all three lookups, so that a listener lacking several keys gets an error for
  // each.
  if (!target || !component || !operation) return false;

  const std::optional<ComponentSlot> slot = context.FindComponent(*component, target->get_ref<const std::string&>(),
                                                                  component->get_ref<const std::string&>());
  if (!slot) return false;
  const std::string& operationName = operation->get_ref<const std::string&>();
  out.target = *slot;
  out.operation = slot->type->FindOperation(operationName);
  if (!out.operation) {
    context.Error(*operation, "component '" + slot->type->Name() + "' has no operation '" + operationName + "'");
    return false;
  }

  // A fixed argument replaces the raised value, so the event's own type is not compared here.
  if (const auto argument = value.find("argument"); argument != value.end()) {
    out.argument = out.operation->PrepareArgument(*argument, context);
    return out.argument != nullptr;
  }
  const std::type_index parameter = out.operation->Parameter();
  // The match is exact, with no conversions: for an event passing int, an operation taking int or
  // nothing is accepted, one taking float is refused.
  if (parameter != std::type_index(typeid(void)) && parameter != eventArgument) {
    context.Error(*operation, "operation '" + operationName + "' takes an argument that this event does not pass; " +
                                  "give it a fixed \"argument\"");
    return false;
  }
  return true;
}

}  // namespace

bool ReadListeners(const nlohmann::json& value, ParseContext& context, std::type_index eventArgument,
                   std::vector<PreparedListener>& out) {
  if (!value.is_array()) {
    context.Error(value, "an event takes an array of listeners");
    return false;
  }
  bool ok = true;
  for (const nlohmann::json& entry : value) {
    PreparedListener listener;
    if (ReadListener(entry, context, eventArgument, listener)) {
      // Sound entries are kept even when a sibling fails, so `out` may be partly filled when the
      // result is false.
      out.push_back(std::move(listener));
    } else {
      ok = false;
    }
  }
  return ok;
}

std::function<void(Component&, const void*)> BindListener(const PreparedListener& listener, const Resolver& resolver) {
  if (listener.argument) {
    return [call = listener.argument->Bind(resolver)](Component& target, const void*) { call(target); };
  }
  // The lambdas below hold this bare pointer, not the listener; the component type that owns the
  // operation must outlive them.
  const OperationBinding* operation = listener.operation;
  if (operation->Parameter() == std::type_index(typeid(void))) {
    // The event may still raise a value here; it is dropped, since Invoke expects null for an
    // operation without a parameter.
    return [operation](Component& target, const void*) { operation->Invoke(target, nullptr); };
  }
  return [operation](Component& target, const void* raised) { operation->Invoke(target, raised); };
}

}  // namespace engine::content
