#pragma once

#include "game/core/singleton_behaviour.h"

namespace game {

class UIAnimationController;

// Base of the interface animations.
class UIAnimationControllerExtension : public SingletonBehaviour<UIAnimationController> {};

}  // namespace game
