/*
 * Describes the core components to the content registry, so that content files can set their
 * fields, connect their events and call their operations by name. Enumerations are registered
 * first, then the components, one of which has a field of enumeration type. The strings are the
 * names content uses, so renaming one breaks the files that mention it, while a C++ member can be
 * renamed freely as long as its string stays.
 */
#include "game/core/core_registration.h"

#include "engine/content/registry.h"
#include "game/core/custom_objects_container.h"
#include "game/core/destroy_countdown.h"
#include "game/core/hierarchy_auto_parent_setter.h"
#include "game/core/hierarchy_grouper.h"
#include "game/core/pool.h"
#include "game/core/pool_manager.h"
#include "game/core/touch_stage.h"
#include "game/enemies/ai_brain.h"
#include "game/enemies/barrel.h"

namespace game {

void RegisterCoreComponents(engine::content::Registry& registry) {
  registry.Enum<TouchStage>("TouchStage", {{"Began", TouchStage::Began},
                                           {"Moved", TouchStage::Moved},
                                           {"Stationary", TouchStage::Stationary},
                                           {"Ended", TouchStage::Ended},
                                           {"Canceled", TouchStage::Canceled}});
  // Pool's EmptyBehaviour field below has this type. Its values are written in content by these
  // names, not by number.
  registry.Enum<PoolEmptyBehaviour>("PoolEmptyBehaviour",
                                    {{"AllocateMore", PoolEmptyBehaviour::AllocateMore},
                                     {"ReturnNull", PoolEmptyBehaviour::ReturnNull},
                                     {"ReturnCyclicallyAlreadyGiven", PoolEmptyBehaviour::ReturnCyclicallyAlreadyGiven}});

  // Template is the one field marked required, because a pool cannot name or create instances
  // without it. The lists of instances are run-time state that the pool fills itself, so they are
  // not offered to content.
  registry.Component<Pool>("Pool")
      .Field("Template", &Pool::Template, engine::content::kRequired)
      .Field("CountToAllocateInStart", &Pool::CountToAllocateInStart)
      .Field("ChangeActiveState", &Pool::ChangeActiveState)
      .Field("ChangeParent", &Pool::ChangeParent)
      .Field("EmptyBehaviour", &Pool::EmptyBehaviour)
      .Field("CountToAllocateIfReachedLimit", &Pool::CountToAllocateIfReachedLimit)
      .Event("InstanceTaking", &Pool::InstanceTaking)
      .Event("InstanceTaken", &Pool::InstanceTaken)
      .Event("InstanceReturning", &Pool::InstanceReturning)
      .Event("InstanceReturned", &Pool::InstanceReturned)
      .Operation("Allocate", &Pool::Allocate);
  // It has no fields, since it gathers the Pool components on its own object when it wakes.
  registry.Component<PoolManager>("PoolManager");

  // DestoyObject is overloaded, so the cast picks the form without arguments, which uses
  // CountDownTime. The operation's string has the same spelling as the method.
  registry.Component<DestroyCountdown>("DestroyCountdown")
      .Field("CountDownTime", &DestroyCountdown::CountDownTime)
      .Event("ObjectDestroy", &DestroyCountdown::ObjectDestroy)
      .Operation("DestoyObject", static_cast<void (DestroyCountdown::*)()>(&DestroyCountdown::DestoyObject));
  registry.Component<CustomObjectsContainer>("CustomObjectsContainer")
      .Field("AIBrain", &CustomObjectsContainer::AIBrain)
      .Field("Barrel", &CustomObjectsContainer::Barrel)
      .Field("ApproximateLocation", &CustomObjectsContainer::ApproximateLocation);
  registry.Component<HierarchyGrouper>("HierarchyGrouper")
      .Field("_dontDestroyOnLoad", &HierarchyGrouper::_dontDestroyOnLoad);
  registry.Component<HierarchyAutoParentSetter>("HierarchyAutoParentSetter")
      .Field("HierarchyClass", &HierarchyAutoParentSetter::HierarchyClass);
}

}  // namespace game
