#pragma once

#include "engine/scene/object.h"
#include "engine/scene/scene_object.h"
#include "game/core/game_event.h"

namespace game {

// Events with a fixed argument type, shared by many components.
class IntEvent : public GameEvent<int> {};
class FloatEvent : public GameEvent<float> {};
class BoolEvent : public GameEvent<bool> {};
class SceneObjectEvent : public GameEvent<engine::Ref<engine::SceneObject>> {};

}  // namespace game
