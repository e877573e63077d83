/*
 * Reports the required references that a described hierarchy leaves unset, going through the
 * fields of each component's type rather than the authored ones, so that a field left out
 * altogether is found too.
 */
#include "engine/content/unset_references.h"

#include <algorithm>
#include <cstddef>

namespace engine::content {
namespace {

bool IsSet(const ComponentDescription& component, const FieldBinding& field) {
  return std::any_of(component.fields.begin(), component.fields.end(), [&field](const FieldAssignment& assigned) {
    // Fields are matched by the address of their binding, not by name; an assignment that holds
    // null counts as not set.
    return assigned.field == &field && !assigned.value->IsUnsetReference();
  });
}

}  // namespace

std::vector<ContentError> FindUnsetRequiredReferences(const std::string& file, const HierarchyDescription& description) {
  std::vector<ContentError> errors;
  const std::vector<std::string> paths = ObjectPathsOf(description);
  for (std::size_t i = 0; i < description.objects.size(); ++i) {
    for (const ComponentDescription& component : description.objects[i].components) {
      for (const auto& field : component.type->Fields()) {
        if (field->IsRequired() && !IsSet(component, *field)) {
          errors.push_back({file, component.line, paths[i], component.type->Name(), field->Name(),
                            "a required reference is not set"});
        }
      }
    }
  }
  return errors;
}

}  // namespace engine::content
