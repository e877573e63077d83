#include "engine/content/content_template.h"

#include <stdexcept>

#include "engine/content/instantiation.h"
#include "engine/runtime/engine.h"

namespace engine::content {

SceneObject& ContentTemplate::Build(Engine& engine, Scene& scene, Transform* parent) const {
  Engine::ConstructionScope scope(engine);
  Instantiation instantiation(engine, scene, description_, parent, false);
  while (!instantiation.AllCreated()) {
    if (!instantiation.CreateNext()) throw std::logic_error("template '" + Name() + "' built under a destroyed parent");
  }
  instantiation.ApplyFields();
  return *instantiation.ObjectAt(0);
}

}  // namespace engine::content
