/*
 * Registers Ease with the content registry as an enum, named by EaseNames().
 */
#include "engine/tween/tween_registration.h"

#include "engine/content/registry.h"
#include "engine/tween/ease.h"

namespace engine {

void RegisterTweenTypes(content::Registry& registry) { registry.Enum<Ease>("Ease", EaseNames()); }

}  // namespace engine
