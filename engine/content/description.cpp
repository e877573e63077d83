#include "engine/content/description.h"

#include <cstddef>

namespace engine::content {

std::vector<std::string> ObjectPathsOf(const HierarchyDescription& description) {
  std::vector<std::string> paths;
  paths.reserve(description.objects.size());
  for (const ObjectDescription& object : description.objects) {
    // Parents come before their children, so the parent's path is known.
    paths.push_back(object.parent < 0 ? object.name
                                      : paths[static_cast<std::size_t>(object.parent)] + "/" + object.name);
  }
  return paths;
}

}  // namespace engine::content
