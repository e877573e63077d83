/*
 * Asks the engine to destroy this component, not its scene object, as soon as it is enabled.
 */
#include "game/core/hierarchy_auto_parent_setter.h"

#include "engine/runtime/engine.h"

namespace game {

void HierarchyAutoParentSetter::OnEnable() { GetEngine().Destroy(*this); }

}  // namespace game
