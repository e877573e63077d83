/*
 * Converts between scene objects and their slash-joined name paths, and searches a subtree by bare
 * name. The searches go depth first, return the first match, and drop an object's whole subtree
 * when the object itself does not count.
 */
#include "engine/scene/object_paths.h"

#include "engine/runtime/engine.h"

namespace engine {
namespace {

bool Counts(const SceneObject& object, bool includeInactive) { return includeInactive || object.ActiveInHierarchy(); }

// `object` answers to its own name, the path's first; the rest is matched below it, backtracking over siblings
// of the same name.
SceneObject* MatchBelow(SceneObject& object, std::string_view path, bool includeInactive) {
  // For "A/B/C" the head is "A" and the rest "B/C". Without a slash, substr takes the whole path
  // as the last name.
  const std::size_t slash = path.find('/');
  if (object.Name() != path.substr(0, slash) || !Counts(object, includeInactive)) return nullptr;
  if (slash == std::string_view::npos) return &object;
  const std::string_view rest = path.substr(slash + 1);
  for (Transform* child : object.GetTransform().Children()) {
    // A null here only rules out this child; a later sibling of the same name may still hold the
    // rest.
    if (SceneObject* found = MatchBelow(child->Owner(), rest, includeInactive)) return found;
  }
  return nullptr;
}

}  // namespace

SceneObject* FindObjectAtPath(const Engine& engine, std::string_view path, bool includeInactive) {
  for (const Scene* scene : engine.LoadedScenes()) {
    for (SceneObject* root : engine.RootObjects(*scene)) {
      if (SceneObject* found = MatchBelow(*root, path, includeInactive)) return found;
    }
  }
  return nullptr;
}

std::string ObjectPath(const SceneObject& object) {
  std::string path = object.Name();
  // Walks upwards, so each parent's name goes in front of what is already there.
  for (const Transform* parent = object.GetTransform().Parent(); parent; parent = parent->Parent()) {
    path = parent->Owner().Name() + "/" + path;
  }
  return path;
}

SceneObject* FindDescendant(const SceneObject& root, std::string_view name, bool includeInactive) {
  for (Transform* child : root.GetTransform().Children()) {
    SceneObject& object = child->Owner();
    // Skipping the descendants too loses nothing, since none of them can be active in the
    // hierarchy under an inactive parent.
    if (!Counts(object, includeInactive)) continue;
    if (object.Name() == name) return &object;
    if (SceneObject* found = FindDescendant(object, name, includeInactive)) return found;
  }
  return nullptr;
}

}  // namespace engine
