/*
 * Keeps the registry of scenes, objects and components, takes each component through its
 * lifecycle, and runs the frame in a fixed order of phases. Component code runs through Guarded,
 * and it may create, disable or destroy things while a list is being walked, so the loops here
 * work by index, by counts taken beforehand or on swapped-out lists. Destruction has two stages:
 * the destroy steps run and ownership moves to a holding list, then Compact frees the memory. Raw
 * component pointers in the update lists therefore stay valid until Compact, which runs at the end
 * of Step and in the destructor.
 */
#include "engine/runtime/engine.h"

#include <algorithm>
#include <stdexcept>

#include "engine/routines/fault_report.h"
#include "engine/runtime/time.h"
#include "engine/services/offline_social_sdk.h"

namespace engine {
namespace {

// Set by the constructor and cleared by the destructor; Current() throws while it is null.
Engine* current = nullptr;

// A failure inside one component's step is reported and does not stop the frame.
template <class F>
void Guarded(const char* where, const F& step) {
  try {
    step();
  } catch (...) {
    ReportFault(where, std::current_exception());
  }
}

// Visits a parent before its children, so in DestroyNow a parent's components hear their steps
// ahead of those below it.
template <class F>
void ForEachInSubtree(SceneObject& root, const F& visit) {
  visit(root);
  for (std::size_t i = 0; i < root.GetTransform().ChildCount(); ++i) {
    ForEachInSubtree(root.GetTransform().Child(i).Owner(), visit);
  }
}

}  // namespace

Engine::Engine(EngineOptions options)
    : scheduler_(clock_),
      workers_(scheduler_, options.workerThreads, options.simulatedClock),
      virtualCameras_(*this),
      socialSdk_(std::make_unique<OfflineSocialSdk>()) {
  // Throwing here leaves the running engine in place: current is not yet overwritten, and a
  // constructor that throws does not run ~Engine.
  if (current) throw std::logic_error("only one engine may run at a time");
  current = this;
  objects_.reserve(1024);
  updating_.reserve(1024);
  fixedUpdating_.reserve(256);
  startQueue_.reserve(256);
  destroyQueue_.reserve(64);
  // Created first, so it stays at the front of scenes_, and the destructor, which walks the scenes
  // backwards, tears it down last.
  keepAliveScene_ = &CreateScene("KeepAlive", -1);
  activeScene_ = &CreateScene("Untitled", -1);
}

Engine::~Engine() {
  // Orderly teardown: every component hears its disable and destroy steps while the runtime still exists.
  std::vector<Scene*> scenes;
  // The walk uses a copy because destroy steps may create scenes and so grow scenes_.
  for (auto& scene : scenes_) scenes.push_back(scene.get());
  for (auto it = scenes.rbegin(); it != scenes.rend(); ++it) {
    for (SceneObject* root : RootObjects(**it)) DestroyNow(*root);
  }
  // Frees the released objects while current still points here, so their destructors can still
  // reach the engine.
  Compact();
  if (current == this) current = nullptr;
}

// The value is stored and passed on as given, negative ones included; only Step clamps it when it
// computes the game delta.
void Engine::SetTimeScale(float scale) {
  timeScale_ = scale;
  for (const auto& [id, observer] : timeScaleObservers_) observer(scale);
}

Engine::TimeScaleObserverId Engine::AddTimeScaleObserver(std::function<void(float)> observer) {
  timeScaleObservers_.emplace_back(nextTimeScaleObserverId_, std::move(observer));
  return nextTimeScaleObserverId_++;
}

void Engine::RemoveTimeScaleObserver(TimeScaleObserverId id) {
  std::erase_if(timeScaleObservers_, [id](const auto& entry) { return entry.first == id; });
}

void Engine::SetSocialSdk(std::unique_ptr<SocialSdk> sdk) {
  if (!sdk) throw std::invalid_argument("a social SDK is required");
  socialSdk_ = std::move(sdk);
}

Engine& Engine::Current() {
  if (!current) throw std::logic_error("no engine is running");
  return *current;
}

bool Engine::HasCurrent() { return current != nullptr; }

// --- Objects ------------------------------------------------------------------------------------------------

SceneObject& Engine::CreateObject(std::string name, Transform* parent) {
  // A parent decides the scene; the active scene is used only for an object without one.
  return CreateObjectIn(parent ? *parent->Owner().GetScene() : *activeScene_, std::move(name), parent);
}

SceneObject& Engine::CreateObjectIn(Scene& scene, std::string name, Transform* parent) {
  std::unique_ptr<SceneObject> created(new SceneObject(*this, std::move(name), &scene));
  SceneObject& object = *created;
  // Taken before the push, so it is the index of the slot the object is about to fill.
  // ReleaseObject finds the owning pointer through it.
  object.registryIndex_ = objects_.size();
  objects_.push_back(std::move(created));
  object.RefreshActiveInHierarchy();
  if (parent) object.GetTransform().SetParent(parent, false);
  // Inside a construction scope the object only joins the waiting list. Outside one it counts as
  // constructed at once, so components attached to it later wake as they are attached.
  if (constructionDepth_ > 0) {
    constructed_.emplace_back(&object);
  } else {
    BringToLife(object);
  }
  return object;
}

SceneObject& Engine::Instantiate(const Template& source, Transform* parent) {
  return InstantiateIn(parent ? *parent->Owner().GetScene() : *activeScene_, source, parent);
}

SceneObject& Engine::InstantiateIn(Scene& scene, const Template& source, Transform* parent) {
  // The scope closes after Build has returned, so the whole tree exists before its first Awake
  // runs, and those Awakes have run by the time the caller gets the object.
  ConstructionScope scope(*this);
  return source.Build(*this, scene, parent);
}

Engine::ConstructionScope::ConstructionScope(Engine& engine) : engine_(engine) { ++engine_.constructionDepth_; }

Engine::ConstructionScope::~ConstructionScope() {
  // Only the outermost scope wakes objects. With one Instantiate nested in another's Build, the
  // depth goes 2 to 1 and returns here, then 1 to 0 and wakes both batches together.
  if (--engine_.constructionDepth_ > 0) return;
  std::vector<Ref<SceneObject>> created;
  // Swapped out because an Awake may instantiate more; that inner scope fills and wakes a list of
  // its own without disturbing this loop.
  created.swap(engine_.constructed_);
  for (const Ref<SceneObject>& object : created) {
    if (SceneObject* alive = object.Get()) engine_.BringToLife(*alive);
  }
}

void Engine::BringToLife(SceneObject& object) {
  // Set even for an inactive object, since OnComponentAttached and SetComponentEnabled do nothing
  // lifecycle-related until it is true.
  object.constructed_ = true;
  if (!object.activeInHierarchy_) return;
  // The size is read again each turn because an Awake may attach components. Those have already
  // woken in OnComponentAttached, and their flags make the second visit here harmless. The loop
  // stops if a step deactivates the object.
  for (std::size_t i = 0; i < object.components_.size() && object.activeInHierarchy_; ++i) {
    WakeComponent(*object.components_[i]);
  }
}

void Engine::OnComponentAttached(Component& component) {
  component.order_ = nextComponentOrder_++;
  // Registered before the component has started; the update loops skip it until started_ is set.
  if (component.steps_) updating_.push_back(&component);
  if (component.fixedSteps_) fixedUpdating_.push_back(&component);
  // Observers hear of the component before its Awake can run.
  if (!creationObservers_.empty()) TellCreation(component);
  if (component.owner_->constructed_ && component.owner_->activeInHierarchy_) WakeComponent(component);
}

Engine::CreationObserverId Engine::AddCreationObserver(std::function<void(Component&)> observer) {
  const CreationObserverId id = nextCreationObserverId_++;
  creationObservers_.emplace_back(id, std::move(observer));
  return id;
}

void Engine::RemoveCreationObserver(CreationObserverId id) {
  std::erase_if(creationObservers_, [id](const auto& entry) { return entry.first == id; });
}

void Engine::TellCreation(Component& component) {
  for (std::size_t i = 0; i < creationObservers_.size();) {
    // Copies: the observer may add or remove observers meanwhile, itself included.
    const CreationObserverId id = creationObservers_[i].first;
    const std::function<void(Component&)> observer = creationObservers_[i].second;
    observer(component);
    // Finds the observer's place again, as the list may have shifted. With A, B, C, if B removes
    // A, B is found at 0 and C at 1 comes next; if B removes itself, i stays 1, which is now C.
    const auto found = std::find_if(creationObservers_.begin(), creationObservers_.end(),
                                    [id](const auto& entry) { return entry.first == id; });
    if (found != creationObservers_.end()) i = static_cast<std::size_t>(found - creationObservers_.begin()) + 1;
  }
}

void Engine::WakeComponent(Component& component) {
  if (!component.IsAlive()) return;
  if (!component.awoken_) {
    // Set before the call, so waking the component again from inside its own Awake does not run
    // Awake twice.
    component.awoken_ = true;
    Guarded("Awake", [&] { component.Awake(); });
    // Awake may have destroyed the component or deactivated its object; OnEnable must not follow
    // then.
    if (!component.IsAlive() || !component.owner_->activeInHierarchy_) return;
  }
  // A disabled component still gets its Awake, but OnEnable and Start wait until it is enabled.
  if (component.enabled_) EnableComponent(component);
}

void Engine::EnableComponent(Component& component) {
  // enableNotified_ pairs the two steps: OnEnable is not repeated without an OnDisable between,
  // and DisableComponent does nothing for a component that was never told it was enabled.
  if (!component.enableNotified_) {
    component.enableNotified_ = true;
    Guarded("OnEnable", [&] { component.OnEnable(); });
  }
  QueueStart(component);
}

void Engine::DisableComponent(Component& component) {
  if (!component.enableNotified_) return;
  component.enableNotified_ = false;
  Guarded("OnDisable", [&] { component.OnDisable(); });
}

void Engine::QueueStart(Component& component) {
  // Keeps a component to one queue entry at a time and out of the queue once it has started.
  if (component.started_ || component.startQueued_) return;
  component.startQueued_ = true;
  startQueue_.emplace_back(&component);
}

void Engine::SetComponentEnabled(Component& component, bool enabled) {
  component.enabled_ = enabled;
  const SceneObject& owner = *component.owner_;
  // Before the component has woken only the flag changes; WakeComponent reads it later.
  if (!owner.constructed_ || !owner.activeInHierarchy_ || !component.awoken_ || !component.IsAlive()) return;
  if (enabled) {
    EnableComponent(component);
  } else {
    DisableComponent(component);
  }
}

void Engine::OnActiveInHierarchyChanged(SceneObject& object) {
  if (object.activeInHierarchy_) {
    for (std::size_t i = 0; i < object.components_.size() && object.activeInHierarchy_; ++i) {
      WakeComponent(*object.components_[i]);
    }
    return;
  }
  // All components are disabled before any routine is stopped, so routines started by an OnDisable
  // end as well.
  for (std::size_t i = 0; i < object.components_.size(); ++i) DisableComponent(*object.components_[i]);
  // Deactivation ends the routines of the object's components; disabling a component alone does not.
  for (std::size_t i = 0; i < object.components_.size(); ++i) scheduler_.StopAll(*object.components_[i]);
}

void Engine::MoveToScene(SceneObject& object, Scene* scene) {
  // Each object stores its own scene pointer, so the whole subtree has to be updated.
  ForEachInSubtree(object, [scene](SceneObject& o) { o.scene_ = scene; });
}

template <class T>
void Engine::ScheduleDestruction(T& target, float delay) {
  if (!target.IsAlive()) return;
  // Delays count in game time, so the time scale stretches them: at game time 10 a delay of 2.5
  // falls due in the first destruction phase at 12.5 or later. A delayed request leaves
  // destroyPending_ alone, so an immediate one can still overtake it.
  if (delay > 0.0f) {
    delayedDestruction_.push_back({clock_.gameTime + delay, Ref<Object>(&target)});
    return;
  }
  if (target.destroyPending_) return;
  target.destroyPending_ = true;
  destroyQueue_.emplace_back(&target);
}

void Engine::Destroy(SceneObject& object, float delay) { ScheduleDestruction(object, delay); }
void Engine::Destroy(Component& component, float delay) { ScheduleDestruction(component, delay); }

void Engine::KeepAlive(SceneObject& object) {
  // Moves the whole tree from its root, because unloading a scene picks its victims by the scene
  // of the root objects.
  SceneObject& root = object.GetTransform().Root().Owner();
  MoveToScene(root, keepAliveScene_);
}

SceneObject* Engine::FindObject(std::string_view name) const {
  for (const auto& object : objects_) {
    // Slots are null between ReleaseObject and Compact, hence the first test. Among objects of the
    // same name the earliest created wins, since Compact keeps the order.
    if (object && object->IsAlive() && object->activeInHierarchy_ && object->name_ == name) return object.get();
  }
  return nullptr;
}

std::vector<SceneObject*> Engine::RootObjects(const Scene& scene) const {
  std::vector<SceneObject*> roots;
  for (const auto& object : objects_) {
    if (object && object->IsAlive() && object->scene_ == &scene && !object->GetTransform().Parent()) {
      roots.push_back(object.get());
    }
  }
  return roots;
}

std::size_t Engine::ObjectCount() const {
  return static_cast<std::size_t>(
      std::count_if(objects_.begin(), objects_.end(), [](const auto& o) { return o && o->IsAlive(); }));
}

// --- Scenes -------------------------------------------------------------------------------------------------

Scene& Engine::CreateScene(std::string name, int buildIndex) {
  scenes_.push_back(std::unique_ptr<Scene>(new Scene(*this, std::move(name), buildIndex)));
  return *scenes_.back();
}

Scene* Engine::FindScene(int buildIndex) const {
  for (const auto& scene : scenes_) {
    if (scene->buildIndex_ == buildIndex && scene.get() != keepAliveScene_) return scene.get();
  }
  return nullptr;
}

void Engine::SetActiveScene(Scene& scene) {
  if (&scene != keepAliveScene_) activeScene_ = &scene;
}

std::vector<Scene*> Engine::LoadedScenes() const {
  std::vector<Scene*> loaded;
  for (const auto& scene : scenes_) {
    if (scene.get() != keepAliveScene_) loaded.push_back(scene.get());
  }
  return loaded;
}

void Engine::UnloadScene(Scene& scene) {
  if (&scene == keepAliveScene_) return;
  for (SceneObject* root : RootObjects(scene)) DestroyNow(*root);
  scene.loaded_ = false;
  auto it = std::find_if(scenes_.begin(), scenes_.end(), [&](const auto& s) { return s.get() == &scene; });
  // Holds the Scene until this method returns, so the reference stays valid for the comparison
  // below.
  std::unique_ptr<Scene> removed = std::move(*it);
  scenes_.erase(it);
  if (activeScene_ == &scene) {
    // Falls back to the earliest remaining scene, or to a new empty one, so there is an active
    // scene again on return.
    activeScene_ = nullptr;
    for (const auto& s : scenes_) {
      if (s.get() != keepAliveScene_) {
        activeScene_ = s.get();
        break;
      }
    }
    if (!activeScene_) activeScene_ = &CreateScene("Untitled", -1);
  }
}

void Engine::StartOperation(std::shared_ptr<AsyncOperation> operation) { operations_.push_back(std::move(operation)); }

// --- Frame loop ---------------------------------------------------------------------------------------------

void Engine::Step(float realDelta) {
  ++clock_.frame;
  // A negative delta counts as zero, so the real-time clock does not run backwards.
  realDelta = std::max(realDelta, 0.0f);
  unscaledDeltaTime_ = realDelta;
  clock_.realTime += realDelta;
  // Jobs started since the last drain first reach their sleep, so a sleep counts from the clock it was started
  // under, not from wherever a late worker finds it.
  workers_.Settle();
  workers_.AdvanceSimulatedClock(clock_.realTime);
  // A negative time scale stands still rather than running time backwards.
  deltaTime_ = std::min(realDelta, Time::kMaximumDelta) * std::max(timeScale_, 0.0f);
  // The cap limits game time only: after a long frame realTime moves by the full delta, gameTime
  // by at most kMaximumDelta times the scale.
  clock_.gameTime += deltaTime_;

  // Comes before physics and updates because both skip components that have not started.
  RunPendingStarts();                           // (a)
  RunPhysicsSteps();                            // (b)
  input_.Sample();                              // (c)
  RunUpdates();                                 // (d)
  StepOperations();                             // (e)
  socialSdk_->Advance(unscaledDeltaTime_);
  // On the simulated clock, lets jobs submitted during this frame finish or fall asleep before the
  // next call drains what the workers posted.
  workers_.Settle();
  scheduler_.ResumeFrameWaiters();
  animators_.Advance(deltaTime_);               // (f)
  tweens_.Advance(deltaTime_);
  particleEffects_.Advance(deltaTime_);
  audio_.Advance(unscaledDeltaTime_);
  // Runs after animators and tweens, so the camera works from this frame's final positions.
  virtualCameras_.DriveMainCamera(deltaTime_);
  if (renderer_) renderer_();                   // (g)
  scheduler_.ResumeEndOfFrameWaiters();         // (h)
  RunDestruction();                             // (i)
  Compact();
}

void Engine::RunPendingStarts() {
  // Components queued by a Start during this pass land behind this count and wait for the next
  // frame; the erase below removes only the entries handled here.
  const std::size_t pending = startQueue_.size();
  for (std::size_t i = 0; i < pending; ++i) {
    Component* component = startQueue_[i].Get();
    if (!component) continue;
    // Cleared before the checks, or QueueStart would refuse a component skipped below.
    component->startQueued_ = false;
    if (component->started_) continue;
    // Not eligible now: it is queued again when it next becomes enabled and active.
    if (!component->enabled_ || !component->owner_->activeInHierarchy_ || !component->enableNotified_) continue;
    component->started_ = true;
    Guarded("Start", [&] { component->Start(); });
  }
  startQueue_.erase(startQueue_.begin(), startQueue_.begin() + static_cast<std::ptrdiff_t>(pending));
}

void Engine::RunPhysicsSteps() {
  // With no positive step length (NaN included) physics time just follows game time, so no backlog
  // of steps builds up.
  if (!(fixedDeltaTime_ > 0.0f)) {
    physicsTime_ = clock_.gameTime;
    return;
  }
  const float frameDelta = deltaTime_;
  // Physics code reads the step time as its delta.
  deltaTime_ = fixedDeltaTime_;
  // Leftover time carries over: with a step of 0.02 and 0.05 of game time since the last step, two
  // steps run and 0.01 remains. The small tolerance keeps rounding from delaying a step that is
  // exactly due.
  while (physicsTime_ + fixedDeltaTime_ <= clock_.gameTime + 1e-9) {
    physicsTime_ += fixedDeltaTime_;
    const std::size_t count = fixedUpdating_.size();
    for (std::size_t i = 0; i < count; ++i) {
      Component* c = fixedUpdating_[i];
      if (c->started_ && c->enabled_ && c->owner_->activeInHierarchy_ && c->IsAlive()) Guarded("FixedUpdate", [&] { c->FixedUpdate(); });
    }
    // Waiters resume after every step, still reading the fixed step as their delta.
    scheduler_.ResumePhysicsStepWaiters();
  }
  deltaTime_ = frameDelta;
}

void Engine::RunUpdates() {
  // The list can grow during the loop but shrinks only in Compact, so indexes below this count
  // stay valid.
  const std::size_t count = updating_.size();
  for (std::size_t i = 0; i < count; ++i) {
    Component* c = updating_[i];
    if (c->started_ && c->enabled_ && c->owner_->activeInHierarchy_ && c->IsAlive()) Guarded("Update", [&] { c->Update(); });
  }
}

void Engine::StepOperations() {
  if (operations_.empty()) return;
  // Operations started during this pass take their first step next frame.
  const std::size_t count = operations_.size();
  for (std::size_t i = 0; i < count; ++i) {
    // A copy, since Step may start another operation and make the vector reallocate.
    std::shared_ptr<AsyncOperation> operation = operations_[i];
    // An operation that throws without being marked done stays in the list and is stepped again
    // next frame.
    if (!operation->IsDone()) Guarded("scene operation", [&] { operation->Step(); });
  }
  operations_.erase(std::remove_if(operations_.begin(), operations_.end(), [](const auto& op) { return op->IsDone(); }),
                    operations_.end());
}

void Engine::RunDestruction() {
  if (!delayedDestruction_.empty()) {
    std::vector<Ref<Object>> due;
    for (auto it = delayedDestruction_.begin(); it != delayedDestruction_.end();) {
      if (it->dueTime <= clock_.gameTime) {
        due.push_back(it->target);
        it = delayedDestruction_.erase(it);
      } else {
        ++it;
      }
    }
    for (const Ref<Object>& target : due) {
      if (Object* alive = target.Get()) {
        if (auto* object = dynamic_cast<SceneObject*>(alive)) Destroy(*object);
        else if (auto* component = dynamic_cast<Component*>(alive)) Destroy(*component);
      }
    }
  }
  // An OnDestroy may queue more destruction; swapping keeps this pass stable, and the loop handles
  // the additions in the same frame.
  while (!destroyQueue_.empty()) {
    std::vector<Ref<Object>> queue;
    queue.swap(destroyQueue_);
    for (const Ref<Object>& target : queue) {
      Object* alive = target.Get();
      if (!alive) continue;
      if (auto* object = dynamic_cast<SceneObject*>(alive)) DestroyNow(*object);
      else if (auto* component = dynamic_cast<Component*>(alive)) DestroyComponentNow(*component);
    }
  }
}

void Engine::DestroyNow(SceneObject& root) {
  if (!root.IsAlive()) return;
  std::vector<SceneObject*> subtree;
  ForEachInSubtree(root, [&](SceneObject& o) { subtree.push_back(&o); });
  for (SceneObject* object : subtree) {
    for (std::size_t i = 0; i < object->components_.size(); ++i) {
      DisableComponent(*object->components_[i]);
      scheduler_.StopAll(*object->components_[i]);
    }
  }
  // A separate pass, so every component of the subtree has been disabled before the first
  // OnDestroy, and none is marked destroyed until the last has run. Components that never woke get
  // no OnDestroy.
  for (SceneObject* object : subtree) {
    for (std::size_t i = 0; i < object->components_.size(); ++i) {
      Component& component = *object->components_[i];
      if (component.awoken_ && component.IsAlive()) Guarded("OnDestroy", [&] { component.OnDestroy(); });
    }
  }
  // Routines started by the destroy steps end too.
  for (SceneObject* object : subtree) {
    for (auto& component : object->components_) {
      scheduler_.StopAll(*component);
      component->MarkDestroyed();
    }
    object->MarkDestroyed();
    object->ForgetLookups();
    object->constructed_ = false;  // no further lifecycle steps while it is detached
  }
  root.GetTransform().SetParent(nullptr, true);
  for (SceneObject* object : subtree) ReleaseObject(*object);
  needsCompaction_ = true;
}

void Engine::DestroyComponentNow(Component& component) {
  if (!component.IsAlive()) return;
  DisableComponent(component);
  scheduler_.StopAll(component);
  if (component.awoken_) Guarded("OnDestroy", [&] { component.OnDestroy(); });
  scheduler_.StopAll(component);
  component.MarkDestroyed();
  auto& list = component.owner_->components_;
  auto it = std::find_if(list.begin(), list.end(), [&](const auto& c) { return c.get() == &component; });
  // Ownership moves to the holding list before the erase, so the component outlives its removal
  // until Compact.
  releasedComponents_.push_back(std::move(*it));
  list.erase(it);
  component.owner_->ForgetLookups();
  needsCompaction_ = true;
}

void Engine::ReleaseObject(SceneObject& object) {
  // Leaves a null slot rather than erasing it, which keeps the registryIndex_ of the other objects
  // correct.
  std::unique_ptr<SceneObject>& slot = objects_[object.registryIndex_];
  released_.push_back(std::move(slot));
}

void Engine::Compact() {
  if (!needsCompaction_) return;
  needsCompaction_ = false;
  // Reads the components themselves, so both update lists must be purged before the released ones
  // are freed below.
  const auto dead = [](Component* c) { return !c->IsAlive(); };
  std::erase_if(updating_, dead);
  std::erase_if(fixedUpdating_, dead);
  objects_.erase(std::remove(objects_.begin(), objects_.end(), nullptr), objects_.end());
  // Renumbers after the gaps close: from A, null, C the object C moves from index 2 to 1.
  for (std::size_t i = 0; i < objects_.size(); ++i) objects_[i]->registryIndex_ = i;
  released_.clear();
  releasedComponents_.clear();
}

}  // namespace engine
