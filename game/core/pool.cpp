/*
 * Keeps the instances of one template in two lists, those inside the pool and those handed out.
 * Initialize fixes the shared name and fills the stock; TakeFromPool moves the oldest inside
 * instance out, and ReturnToPool moves it back to the end of the inside list. New instances pass
 * through ReturnToPool as well, so they get the same events, deactivation and parenting as
 * returned ones. Both moves raise one event before the instance is changed and one after it has
 * joined its new list.
 */
#include "game/core/pool.h"

#include <algorithm>
#include <stdexcept>

#include "engine/runtime/engine.h"
#include "engine/services/log.h"

namespace game {

void Pool::Awake() { Initialize(); }

const std::string& Pool::Initialize() {
  if (_isInitialized) return _internInstanceName;
  if (CountToAllocateInStart < 0) CountToAllocateInStart = 0;
  if (CountToAllocateIfReachedLimit < 0) CountToAllocateIfReachedLimit = 1;
  // The name must be set before Allocate, which gives it to the new instances.
  _internInstanceName = RequiredTemplate().Name();
  InsideInstances.clear();
  Allocate(CountToAllocateInStart);
  // Set last, so that a throw for a missing Template leaves the pool unprepared and a later call
  // tries again.
  _isInitialized = true;
  return _internInstanceName;
}

void Pool::Allocate(int count) {
  if (count <= 0) return;
  // Counts both lists plus the new instances, because either list may come to hold the whole
  // stock.
  ReserveForInstances(InsideInstances.size() + OutsideInstances.size() + static_cast<std::size_t>(count));
  for (int i = 0; i < count; ++i) {
    engine::SceneObject& instance = GetEngine().Instantiate(RequiredTemplate(), &GetTransform());
    instance.SetName(_internInstanceName);
    // ReturnToPool accepts an instance that is listed as outside, so a new one is entered there
    // first.
    OutsideInstances.emplace_back(&instance);
    ReturnToPool(instance);
  }
}

engine::Ref<engine::SceneObject> Pool::TakeFromPool() {
  // Afterwards the front of either list is a live object or the list is empty, which the
  // dereferences below rely on.
  ForgetDestroyedAtFront();
  if (InsideInstances.empty()) {
    switch (EmptyBehaviour) {
      case PoolEmptyBehaviour::AllocateMore:
        Allocate(CountToAllocateIfReachedLimit);
        break;
      case PoolEmptyBehaviour::ReturnNull:
        return {};
      case PoolEmptyBehaviour::ReturnCyclicallyAlreadyGiven:
        // With A, B and C out, A is taken back with its returning events and handed out again,
        // leaving B, C, A.
        if (!OutsideInstances.empty()) ReturnToPool(*OutsideInstances.front());
        break;
      default:
        throw std::invalid_argument("EmptyBehaviour has no valid value: " +
                                    std::to_string(static_cast<int>(EmptyBehaviour)));
    }
    // Nothing was made or taken back (a limit of 0, or nothing out).
    if (InsideInstances.empty()) return {};
  }
  // A copy, because the next line erases the list entry.
  const engine::Ref<engine::SceneObject> taken = InsideInstances.front();
  InsideInstances.erase(InsideInstances.begin());
  engine::SceneObject& instance = *taken;
  // During this event the instance is in neither list.
  InstanceTaking.Raise(taken);
  if (ChangeParent) instance.GetTransform().SetParent(nullptr, true);
  if (ChangeActiveState) instance.SetActive(true);
  OutsideInstances.push_back(taken);
  InstanceTaken.Raise(taken);
  return taken;
}

void Pool::ReturnToPool(engine::SceneObject& instance) {
  const engine::Ref<engine::SceneObject> returning(&instance);
  // By the live target, so that a dead entry never matches a new object at the same address.
  const auto isInstance = [&instance](const engine::Ref<engine::SceneObject>& entry) {
    return entry.Get() == &instance;
  };
  if (const auto out = std::find_if(OutsideInstances.begin(), OutsideInstances.end(), isInstance);
      out != OutsideInstances.end()) {
    OutsideInstances.erase(out);
    InstanceReturning.Raise(returning);
    if (ChangeActiveState) instance.SetActive(false);
    if (ChangeParent) instance.GetTransform().SetParent(&GetTransform(), true);
    InsideInstances.push_back(returning);
    InstanceReturned.Raise(returning);
    return;
  }
  // Returning an instance twice is silently ignored; one that is in neither list is logged as an
  // error.
  if (std::find_if(InsideInstances.begin(), InsideInstances.end(), isInstance) != InsideInstances.end()) return;
  std::string message = "This instance '";
  message += instance.Name();
  message += "' was not given, but tries to return.";
  engine::Log::Error(message, instance.Name());
}

const engine::Template& Pool::RequiredTemplate() const {
  if (!Template) throw std::invalid_argument("Pool '" + Owner().Name() + "' has no Template");
  return *Template;
}

void Pool::ForgetDestroyedAtFront() {
  const auto forgetDead = [](std::vector<engine::Ref<engine::SceneObject>>& instances) {
    const auto firstAlive = std::find_if(instances.begin(), instances.end(),
                                         [](const engine::Ref<engine::SceneObject>& entry) { return entry.Exists(); });
    // Removes the dead entries ahead of the first live one. Those behind it stay until they reach
    // the front.
    instances.erase(instances.begin(), firstAlive);
  };
  forgetDead(InsideInstances);
  forgetDead(OutsideInstances);
}

void Pool::ReserveForInstances(std::size_t count) {
  // Grown geometrically: a pool that allocates one more at a time when empty does not reallocate every time.
  const auto reserve = [count](std::vector<engine::Ref<engine::SceneObject>>& instances) {
    // With room for 10 and 11 needed, this reserves 20.
    if (instances.capacity() < count) instances.reserve(std::max(count, 2 * instances.capacity()));
  };
  reserve(InsideInstances);
  reserve(OutsideInstances);
}

}  // namespace game
