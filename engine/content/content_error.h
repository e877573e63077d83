#pragma once

#include <string>

namespace engine::content {

// One problem in a content file, with as much of its place as is known.
struct ContentError {
  std::string file;        // asset path, e.g. "scenes/level01.json"
  int line = 0;            // 1-based; 0 when unknown
  std::string objectPath;  // "Root/Child" within the file; empty when the problem is not about an object
  std::string component;   // component type name; empty when none
  std::string field;       // field, event or object key; empty when none
  std::string message;

  // "scenes/level01.json:12: object 'Level/Spawner': component 'Spawner': field 'Delay': expected a number"
  std::string ToString() const;

  bool operator==(const ContentError&) const = default;
};

}  // namespace engine::content
