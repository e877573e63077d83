#include "engine/content/unset_references.h"

#include <algorithm>
#include <cstddef>

namespace engine::content {
namespace {

bool IsSet(const ComponentDescription& component, const FieldBinding& field) {
  return std::any_of(component.fields.begin(), component.fields.end(), [&field](const FieldAssignment& assigned) {
    return assigned.field == &field && !assigned.value->IsUnsetReference();
  });
}

}  // namespace

std::vector<ContentError> FindUnsetRequiredReferences(const std::string& file, const HierarchyDescription& description) {
  std::vector<ContentError> errors;
  std::vector<std::string> paths;
  paths.reserve(description.objects.size());
  for (const ObjectDescription& object : description.objects) {
    // Parents come before their children, so the parent's path is known.
    paths.push_back(object.parent < 0 ? object.name
                                      : paths[static_cast<std::size_t>(object.parent)] + "/" + object.name);
    for (const ComponentDescription& component : object.components) {
      for (const auto& field : component.type->Fields()) {
        if (field->IsRequired() && !IsSet(component, *field)) {
          errors.push_back({file, component.line, paths.back(), component.type->Name(), field->Name(),
                            "a required reference is not set"});
        }
      }
    }
  }
  return errors;
}

}  // namespace engine::content
