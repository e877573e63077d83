#pragma once

#include <string>

namespace engine {

class Engine;
class Scene;
class SceneObject;
class Transform;

// A stored object hierarchy that can be instantiated into a scene (authored in content files, or built in code).
class Template {
 public:
  virtual ~Template() = default;
  virtual const std::string& Name() const = 0;
  // Creates the hierarchy; the engine runs its creation steps once the whole hierarchy exists.
  virtual SceneObject& Build(Engine& engine, Scene& scene, Transform* parent) const = 0;
};

}  // namespace engine
