/*
 * Lists the component in the engine's RenderWorld on enabling and drops it on disabling.
 */
#include "engine/render/mesh_renderer.h"

#include "engine/runtime/engine.h"

namespace engine {

void MeshRenderer::OnEnable() { GetEngine().GetRenderWorld().Add(*this); }

void MeshRenderer::OnDisable() { GetEngine().GetRenderWorld().Remove(*this); }

}  // namespace engine
