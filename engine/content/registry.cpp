/*
 * Stores the registered types and finds them by name or by C++ type. Each Add function passes
 * through ClaimType, whose one table of names spans components, data assets, enums and inline
 * records, so a C++ type can be registered only once, whatever its kind. The maps own the type
 * objects, except componentsByType_, which points into components_.
 */
#include "engine/content/registry.h"

#include <stdexcept>

namespace engine::content {

Registry::Registry() = default;
Registry::~Registry() = default;

const ComponentType* Registry::FindComponent(std::string_view name) const {
  // The map's transparent std::less<> lets a string_view be looked up without building a string.
  const auto found = components_.find(name);
  return found == components_.end() ? nullptr : found->second.get();
}

const ComponentType* Registry::FindComponent(std::type_index type) const {
  const auto found = componentsByType_.find(type);
  return found == componentsByType_.end() ? nullptr : found->second;
}

const DataAssetType* Registry::FindDataAsset(std::string_view name) const {
  const auto found = dataAssets_.find(name);
  return found == dataAssets_.end() ? nullptr : found->second.get();
}

const EnumType* Registry::FindEnum(std::type_index type) const {
  const auto found = enums_.find(type);
  return found == enums_.end() ? nullptr : found->second.get();
}

const RecordType* Registry::FindRecord(std::type_index type) const {
  const auto found = records_.find(type);
  return found == records_.end() ? nullptr : found->second.get();
}

std::string_view Registry::NameOf(std::type_index type) const {
  const auto found = names_.find(type);
  // The view refers to the string held in names_, so it must not outlive the registry.
  return found == names_.end() ? std::string_view() : std::string_view(found->second);
}

void Registry::ClaimType(std::type_index cppType, const std::string& name) {
  // emplace leaves an existing entry alone, so the message can still quote the name that claimed
  // the type first.
  if (!names_.emplace(cppType, name).second) {
    throw std::logic_error("'" + name + "' names a type already registered as '" + names_.at(cppType) + "'");
  }
}

void Registry::AddComponentType(std::unique_ptr<ComponentType> type, std::type_index cppType) {
  const std::string name = type->Name();
  // Checked before the type is claimed, so a refused name leaves no entry behind in names_.
  if (components_.contains(name)) throw std::logic_error("component type '" + name + "' registered twice");
  ClaimType(cppType, name);
  // Must come before the next line, which moves the pointer away and leaves `type` null.
  componentsByType_.emplace(cppType, type.get());
  components_.emplace(name, std::move(type));
}

void Registry::AddDataAssetType(std::unique_ptr<DataAssetType> type) {
  const std::string name = type->Name();
  if (dataAssets_.contains(name)) throw std::logic_error("data asset type '" + name + "' registered twice");
  ClaimType(type->Type(), name);
  dataAssets_.emplace(name, std::move(type));
}

void Registry::AddEnumType(std::unique_ptr<EnumType> type, std::type_index cppType) {
  const std::string name = type->Name();
  ClaimType(cppType, name);
  enums_.emplace(cppType, std::move(type));
}

void Registry::AddRecordType(std::unique_ptr<RecordType> type, std::type_index cppType) {
  ClaimType(cppType, type->Name());
  records_.emplace(cppType, std::move(type));
}

}  // namespace engine::content
