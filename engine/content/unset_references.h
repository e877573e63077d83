#pragma once

#include <string>
#include <vector>

#include "engine/content/content_error.h"
#include "engine/content/description.h"

namespace engine::content {

// One error for every component of `description` that leaves a required reference unset (left out or null),
// in registration order; `file` is the asset path the description was read from.
std::vector<ContentError> FindUnsetRequiredReferences(const std::string& file, const HierarchyDescription& description);

}  // namespace engine::content
