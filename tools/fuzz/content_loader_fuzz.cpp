// Feeds arbitrary bytes to the content loader as a scene file; whatever loads is instantiated, its events
// raised, a frame played (animators pose what they found), and unloaded again. Nothing may crash, leak or touch memory it does not own.
#include <cstddef>
#include <cstdint>
#include <stdexcept>
#include <string_view>

#include "engine/animation/animation_registration.h"
#include "engine/content/content_library.h"
#include "engine/content/instantiation.h"
#include "engine/content/registry.h"
#include "engine/runtime/engine.h"
#include "tests/support/content_probe.h"

namespace {

struct FuzzWorld {
  FuzzWorld() {
    testing_support::RegisterProbe(registry);
    engine::RegisterAnimation(registry);
  }

  // In this order, so that the objects go before the content they point into.
  engine::content::Registry registry;
  engine::content::ContentLibrary library{registry, RAILSHOT_FUZZ_ASSETS};
  engine::Engine engine;
};

void RaiseEvents(engine::SceneObject& root) {
  for (testing_support::Probe* probe : root.GetComponentsInChildren<testing_support::Probe>(true)) {
    probe->Changed.Raise(1.0f);
    probe->Pinged.Raise();
    probe->Counted.Raise(2);
  }
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  static FuzzWorld world;
  const std::string_view text(reinterpret_cast<const char*>(data), size);
  const auto loaded = world.library.ParseScene("scenes/fuzz.json", text);
  if (!loaded.value) return 0;

  engine::Scene& scene = world.engine.CreateScene("fuzz", 1);
  try {
    engine::Engine::ConstructionScope scope(world.engine);
    engine::content::Instantiation instantiation(world.engine, scene, *loaded.value, nullptr, false);
    while (!instantiation.AllCreated() && instantiation.CreateNext()) {
    }
    instantiation.ApplyFields();
  } catch (const std::invalid_argument&) {
    // The probe's own refusal of a negative level, as a component may refuse a value.
  }
  for (engine::SceneObject* root : scene.RootObjects()) RaiseEvents(*root);
  world.engine.Step(1.0f / 60.0f);
  world.engine.UnloadScene(scene);
  world.engine.Step(1.0f / 60.0f);
  return 0;
}
