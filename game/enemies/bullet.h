#pragma once

#include "game/enemies/missile_behaviour.h"

namespace game {

// A missile that flies straight along the forward axis it left the muzzle with, until its countdown takes it back.
class Bullet : public MissileBehaviour {
 protected:
  void Update() override;
};

}  // namespace game
