#pragma once

#include <string>
#include <utility>
#include <vector>

namespace engine {

class Engine;
class SceneObject;

// A loaded scene: a name, a build index (-1 for scenes that are not in the build) and the objects that belong
// to it. The engine owns scenes and their objects.
class Scene {
 public:
  Scene(const Scene&) = delete;
  Scene& operator=(const Scene&) = delete;

  const std::string& Name() const { return name_; }
  int BuildIndex() const { return buildIndex_; }
  bool IsLoaded() const { return loaded_; }
  std::vector<SceneObject*> RootObjects() const;

 private:
  friend class Engine;
  Scene(Engine& engine, std::string name, int buildIndex)
      : engine_(engine), name_(std::move(name)), buildIndex_(buildIndex) {}

  Engine& engine_;
  std::string name_;
  int buildIndex_;
  bool loaded_ = true;
};

}  // namespace engine
