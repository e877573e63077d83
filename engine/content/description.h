#pragma once

#include <memory>
#include <string>
#include <vector>

#include <glm/glm.hpp>
#include <glm/gtc/quaternion.hpp>

#include "engine/content/record_types.h"

namespace engine::content {

// A field value of a component, read in some file. References in it count objects from `scopeBase`: the place,
// in the description, of the first object of the file it was written in (templates are copied into the files
// that use them, so their values refer to objects further on).
struct FieldAssignment {
  const FieldBinding* field = nullptr;
  std::shared_ptr<const PreparedValue> value;
  int scopeBase = 0;
};

struct ComponentDescription {
  const ComponentType* type = nullptr;
  bool enabled = true;
  std::vector<FieldAssignment> fields;  // in the order the type registered them
  // Where the component is written in the file read (for one copied from a template: the instance's line), for
  // the checks that run on the description afterwards.
  int line = 0;
};

struct ObjectDescription {
  std::string name;
  std::string tag = "Untagged";
  int layer = 0;
  bool active = true;
  glm::vec3 position{0.0f};
  glm::quat rotation{1.0f, 0.0f, 0.0f, 0.0f};
  glm::vec3 scale{1.0f};
  int parent = -1;  // index of the parent in the description; -1 for a root
  std::vector<ComponentDescription> components;
};

// A scene or a template, read once and instantiated any number of times: its objects in creation order, every
// object after its parent. A template has one root, the first object.
struct HierarchyDescription {
  std::string name;
  std::vector<ObjectDescription> objects;
};

// The path of every object of `description` within its file ("Root/Child"), by index.
std::vector<std::string> ObjectPathsOf(const HierarchyDescription& description);

}  // namespace engine::content
