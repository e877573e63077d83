#pragma once

#include <string>
#include <string_view>

namespace engine {

class Engine;
class SceneObject;

// The object at `path`: names from a root object down, joined by '/'. Several objects may answer to one path; the
// first in hierarchy order counts (the loaded scenes in load order, each from its roots in creation order, depth
// first). Only objects active in the hierarchy unless `includeInactive`. Null when none answers.
SceneObject* FindObjectAtPath(const Engine& engine, std::string_view path, bool includeInactive = false);

// The names of `object` and its parents from the root down, joined by '/': the path FindObjectAtPath reads.
std::string ObjectPath(const SceneObject& object);

// The first descendant of `root` (not `root` itself) with this name, depth first; only active ones unless
// `includeInactive`.
SceneObject* FindDescendant(const SceneObject& root, std::string_view name, bool includeInactive = false);

}  // namespace engine
