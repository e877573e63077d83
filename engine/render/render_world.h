#pragma once

#include <span>
#include <vector>

namespace engine {

class MeshRenderer;
class SceneEnvironment;

// What a renderer draws: the mesh renderers and scene environments enabled on active objects, in the order
// they became so. Headless runs keep the list too; nothing reads it there.
class RenderWorld {
 public:
  std::span<MeshRenderer* const> MeshRenderers() const { return meshRenderers_; }
  std::span<SceneEnvironment* const> Environments() const { return environments_; }

  // Used by the components.
  void Add(MeshRenderer& renderer) { meshRenderers_.push_back(&renderer); }
  void Remove(MeshRenderer& renderer);
  void Add(SceneEnvironment& environment) { environments_.push_back(&environment); }
  void Remove(SceneEnvironment& environment);

 private:
  std::vector<MeshRenderer*> meshRenderers_;
  std::vector<SceneEnvironment*> environments_;
};

}  // namespace engine
