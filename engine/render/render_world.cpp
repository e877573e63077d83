/*
 * Takes components off the lists by address, keeping the order of those that remain.
 */
#include "engine/render/render_world.h"

#include <algorithm>

namespace engine {

void RenderWorld::Remove(MeshRenderer& renderer) { std::erase(meshRenderers_, &renderer); }

void RenderWorld::Remove(SceneEnvironment& environment) { std::erase(environments_, &environment); }

}  // namespace engine
