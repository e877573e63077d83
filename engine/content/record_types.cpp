/*
 * Looks up fields, operations and enum values by scanning their lists in registration order.
 * Adding a field or operation runs the same lookup first, which keeps names unique within one
 * type.
 */
#include "engine/content/record_types.h"

#include <stdexcept>

namespace engine::content {
namespace {

// The result points at the object a list element owns, so it stays valid when the vector grows.
template <class List>
auto FindNamed(const List& list, std::string_view name) -> decltype(list.front().get()) {
  for (const auto& item : list) {
    if (item->Name() == name) return item.get();
  }
  return nullptr;
}

}  // namespace

const FieldBinding* RecordType::FindField(std::string_view name) const { return FindNamed(fields_, name); }

FieldBinding& RecordType::AddField(std::unique_ptr<FieldBinding> field) {
  if (FindField(field->Name()))
    throw std::logic_error("field '" + field->Name() + "' of '" + name_ + "' registered twice");
  // Taken before the push, so the order equals the index: the first field gets 0, the third 2.
  field->order_ = static_cast<int>(fields_.size());
  fields_.push_back(std::move(field));
  return *fields_.back();
}

const EventBinding* ComponentType::FindEvent(std::string_view name) const {
  // Events share the field list, and the cast yields null both for an unknown name and for a plain
  // field.
  return dynamic_cast<const EventBinding*>(FindField(name));
}

const OperationBinding* ComponentType::FindOperation(std::string_view name) const {
  return FindNamed(operations_, name);
}

void ComponentType::AddOperation(std::unique_ptr<OperationBinding> operation) {
  if (FindOperation(operation->Name())) {
    throw std::logic_error("operation '" + operation->Name() + "' of '" + Name() + "' registered twice");
  }
  operations_.push_back(std::move(operation));
}

std::optional<std::int64_t> EnumType::Find(std::string_view name) const {
  for (const auto& [valueName, value] : values_) {
    if (valueName == name) return value;
  }
  return std::nullopt;
}

std::string_view EnumType::NameOf(std::int64_t value) const {
  for (const auto& [valueName, named] : values_) {
    // When two names share a value, the one listed first wins.
    if (named == value) return valueName;
  }
  return {};
}

std::string EnumType::NameList() const {
  std::string list;
  for (const auto& entry : values_) {
    if (!list.empty()) list += ", ";
    list += entry.first;
  }
  return list;
}

}  // namespace engine::content
