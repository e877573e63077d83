/*
 * Lists the environment in the engine's RenderWorld on enabling and drops it on disabling.
 */
#include "engine/render/scene_environment.h"

#include "engine/runtime/engine.h"

namespace engine {

void SceneEnvironment::OnEnable() { GetEngine().GetRenderWorld().Add(*this); }

void SceneEnvironment::OnDisable() { GetEngine().GetRenderWorld().Remove(*this); }

}  // namespace engine
