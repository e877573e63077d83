/*
 * Answers a scene's root objects by asking its engine.
 */
#include "engine/scene/scene.h"

#include "engine/runtime/engine.h"

namespace engine {

std::vector<SceneObject*> Scene::RootObjects() const { return engine_.RootObjects(*this); }

}  // namespace engine
