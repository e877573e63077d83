/*
 * Builds a template's hierarchy in two passes, objects first and field values after, so the values
 * are applied when every object exists. If either pass throws, the root made so far is destroyed
 * and the exception goes on to the caller.
 */
#include "engine/content/content_template.h"

#include <stdexcept>

#include "engine/content/instantiation.h"
#include "engine/runtime/engine.h"

namespace engine::content {

SceneObject& ContentTemplate::Build(Engine& engine, Scene& scene, Transform* parent) const {
  Engine::ConstructionScope scope(engine);
  Instantiation instantiation(engine, scene, description_, parent, false);
  try {
    while (!instantiation.AllCreated()) {
      if (!instantiation.CreateNext())
        throw std::logic_error("template '" + Name() + "' built under a destroyed parent");
    }
    instantiation.ApplyFields();
  } catch (...) {
    // A half-made hierarchy neither wakes nor stays.
    if (SceneObject* root = instantiation.ObjectAt(0)) {
      root->SetActive(false);
      engine.Destroy(*root);
    }
    throw;
  }
  // The first object of a template is its root.
  return *instantiation.ObjectAt(0);
}

}  // namespace engine::content
