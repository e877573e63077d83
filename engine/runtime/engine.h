#pragma once

#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "engine/animation/animators.h"
#include "engine/audio/audio.h"
#include "engine/effects/particle_effects.h"
#include "engine/input/input.h"
#include "engine/physics/physics.h"
#include "engine/render/render_world.h"
#include "engine/render/virtual_cameras.h"
#include "engine/routines/scheduler.h"
#include "engine/routines/worker_pool.h"
#include "engine/runtime/async_operation.h"
#include "engine/scene/layers.h"
#include "engine/scene/object.h"
#include "engine/scene/scene.h"
#include "engine/scene/scene_object.h"
#include "engine/scene/template.h"
#include "engine/services/social_sdk.h"
#include "engine/tween/tweener.h"

namespace engine {

struct EngineOptions {
  // Headless runs: real time advances only by the deltas given to Step, and worker sleeps follow it.
  bool simulatedClock = true;
  std::size_t workerThreads = 2;
};

// The runtime: scenes and their objects, the frame loop with its fixed order, time, input, routines and workers.
// One engine runs at a time; Engine::Current() reaches it.
//
// Frame order: (a) pending Start steps in creation order; (b) as many physics steps as scaled time allows, each
// FixedUpdate then physics-step waits; (c) input sampling; (d) Update; (e) scene operations, then the social SDK's
// callbacks, then routines waiting for a frame, for time or for worker jobs; (f) animators, then tweens, then particle effects, then audio,
// then the main camera follows the active virtual camera; (g) rendering; (h) end-of-frame waits; (i) deferred
// destruction.
class Engine {
 public:
  explicit Engine(EngineOptions options = {});
  ~Engine();
  Engine(const Engine&) = delete;
  Engine& operator=(const Engine&) = delete;

  static Engine& Current();
  static bool HasCurrent();

  // --- Objects ---------------------------------------------------------------------------------------------
  // A new object under `parent` (in the parent's scene), or at the root of the active scene.
  SceneObject& CreateObject(std::string name, Transform* parent = nullptr);
  SceneObject& CreateObjectIn(Scene& scene, std::string name, Transform* parent = nullptr);
  SceneObject& Instantiate(const Template& source, Transform* parent = nullptr);
  SceneObject& InstantiateIn(Scene& scene, const Template& source, Transform* parent = nullptr);

  // Deferred to the end of the frame, or after `delay` seconds of scaled game time.
  void Destroy(SceneObject& object, float delay = 0.0f);
  void Destroy(Component& component, float delay = 0.0f);
  // Keeps the object's whole hierarchy alive across scene unloads.
  void KeepAlive(SceneObject& object);

  // The first active object with this name, in creation order.
  SceneObject* FindObject(std::string_view name) const;
  std::vector<SceneObject*> RootObjects(const Scene& scene) const;
  std::size_t ObjectCount() const;

  // While a construction scope lives, new objects get no creation steps; when the outermost scope ends, the
  // objects created inside it are brought to life in creation order, so that a hierarchy is complete before
  // any of its components runs.
  class ConstructionScope {
   public:
    explicit ConstructionScope(Engine& engine);
    ~ConstructionScope();
    ConstructionScope(const ConstructionScope&) = delete;
    ConstructionScope& operator=(const ConstructionScope&) = delete;

   private:
    Engine& engine_;
  };

  // Hears every component as it is attached to its object, before any of its steps run and so before it can raise
  // an event: how a tool that watches the game from outside (the tracer) joins a component in the frame it appears.
  using CreationObserverId = std::uint64_t;
  CreationObserverId AddCreationObserver(std::function<void(Component&)> observer);
  void RemoveCreationObserver(CreationObserverId id);

  // --- Scenes ----------------------------------------------------------------------------------------------
  Scene& CreateScene(std::string name, int buildIndex);
  Scene* FindScene(int buildIndex) const;
  Scene& ActiveScene() const { return *activeScene_; }
  void SetActiveScene(Scene& scene);
  // Destroys every object of the scene at once (their disable and destroy steps run now; memory is freed at the
  // end of the frame) and removes the scene. Kept-alive objects are not in any loaded scene and stay.
  void UnloadScene(Scene& scene);
  std::vector<Scene*> LoadedScenes() const;

  // Advanced once per frame in phase (e) until done.
  void StartOperation(std::shared_ptr<AsyncOperation> operation);

  // Called in phase (g).
  void SetRenderer(std::function<void()> renderer) { renderer_ = std::move(renderer); }

  // --- Frame loop ------------------------------------------------------------------------------------------
  void Step(float realDelta);

  const FrameClock& Clock() const { return clock_; }
  float DeltaTime() const { return deltaTime_; }
  float UnscaledDeltaTime() const { return unscaledDeltaTime_; }
  float TimeScale() const { return timeScale_; }
  // Observers hear every write, also an unchanged one.
  void SetTimeScale(float scale);
  using TimeScaleObserverId = std::uint64_t;
  TimeScaleObserverId AddTimeScaleObserver(std::function<void(float)> observer);
  void RemoveTimeScaleObserver(TimeScaleObserverId id);
  float FixedDeltaTime() const { return fixedDeltaTime_; }
  void SetFixedDeltaTime(float seconds) { fixedDeltaTime_ = seconds; }

  Input& GetInput() { return input_; }
  RoutineScheduler& Scheduler() { return scheduler_; }
  WorkerPool& Workers() { return workers_; }
  Layers& GetLayers() { return layers_; }
  // Advanced once per frame in phase (f), by the scaled frame delta.
  Tweener& Tweens() { return tweens_; }
  // Advanced once per frame in phase (f), before the tweens, by the scaled frame delta.
  Animators& GetAnimators() { return animators_; }
  // Collision queries over the colliders of every loaded scene.
  Physics& GetPhysics() { return physics_; }
  // Simulated once per frame in phase (f), after the tweens, by the scaled delta.
  ParticleEffects& GetParticleEffects() { return particleEffects_; }
  const ParticleEffects& GetParticleEffects() const { return particleEffects_; }
  // Advanced once per frame in phase (f), after the particle effects, by the unscaled frame delta.
  Audio& GetAudio() { return audio_; }
  // The mesh renderers and scene environments a renderer draws.
  RenderWorld& GetRenderWorld() { return renderWorld_; }
  const RenderWorld& GetRenderWorld() const { return renderWorld_; }
  // The first active one drives the main camera in phase (f), after the particle effects.
  VirtualCameras& GetVirtualCameras() { return virtualCameras_; }
  // The offline one unless another is given; advanced once per frame in phase (e), by the unscaled frame delta.
  SocialSdk& GetSocialSdk() { return *socialSdk_; }
  // Before the game asks the SDK anything: callbacks given to the old one are dropped with it.
  void SetSocialSdk(std::unique_ptr<SocialSdk> sdk);

  // --- Used by SceneObject and Component -------------------------------------------------------------------
  void OnComponentAttached(Component& component);
  void SetComponentEnabled(Component& component, bool enabled);
  void OnActiveInHierarchyChanged(SceneObject& object);
  void MoveToScene(SceneObject& object, Scene* scene);

 private:
  struct DelayedDestruction {
    double dueTime;
    Ref<Object> target;
  };

  template <class T>
  void ScheduleDestruction(T& target, float delay);
  void BringToLife(SceneObject& object);
  void WakeComponent(Component& component);
  void EnableComponent(Component& component);
  void DisableComponent(Component& component);
  void QueueStart(Component& component);
  void RunPendingStarts();
  void RunPhysicsSteps();
  void RunUpdates();
  void StepOperations();
  void RunDestruction();
  void DestroyNow(SceneObject& object);
  void DestroyComponentNow(Component& component);
  void ReleaseObject(SceneObject& object);
  void Compact();
  void TellCreation(Component& component);

  FrameClock clock_;
  float deltaTime_ = 0.0f;
  float unscaledDeltaTime_ = 0.0f;
  float timeScale_ = 1.0f;
  float fixedDeltaTime_ = 0.02f;
  double physicsTime_ = 0.0;

  RoutineScheduler scheduler_;
  WorkerPool workers_;
  Input input_;
  Layers layers_;
  Tweener tweens_;
  Animators animators_;
  Physics physics_;
  ParticleEffects particleEffects_;
  Audio audio_;
  VirtualCameras virtualCameras_;
  RenderWorld renderWorld_;
  std::unique_ptr<SocialSdk> socialSdk_;

  std::vector<std::unique_ptr<Scene>> scenes_;
  Scene* activeScene_ = nullptr;
  Scene* keepAliveScene_ = nullptr;

  std::vector<std::unique_ptr<SceneObject>> objects_;  // creation order; emptied slots compacted at frame end
  // The components with a per-frame / physics step of their own, in creation order; emptied slots compacted at
  // frame end. A component without one is never visited by the frame passes.
  std::vector<Component*> updating_;
  std::vector<Component*> fixedUpdating_;
  std::uint64_t nextComponentOrder_ = 1;
  std::vector<Ref<Component>> startQueue_;
  std::vector<Ref<Object>> destroyQueue_;
  std::vector<DelayedDestruction> delayedDestruction_;
  std::vector<std::unique_ptr<SceneObject>> released_;  // freed at the end of the frame
  std::vector<std::unique_ptr<Component>> releasedComponents_;
  bool needsCompaction_ = false;

  int constructionDepth_ = 0;
  std::vector<Ref<SceneObject>> constructed_;

  std::vector<std::shared_ptr<AsyncOperation>> operations_;
  std::function<void()> renderer_;

  std::vector<std::pair<CreationObserverId, std::function<void(Component&)>>> creationObservers_;
  CreationObserverId nextCreationObserverId_ = 1;
  std::vector<std::pair<TimeScaleObserverId, std::function<void(float)>>> timeScaleObservers_;
  TimeScaleObserverId nextTimeScaleObserverId_ = 1;
};

}  // namespace engine
