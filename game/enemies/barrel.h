#pragma once

#include <memory>
#include <vector>

#include "engine/physics/collider.h"
#include "engine/scene/component.h"
#include "engine/scene/layer_mask.h"
#include "engine/scene/object.h"
#include "engine/scene/template.h"
#include "engine/scene/transform.h"
#include "game/core/game_event.h"
#include "game/enemies/hit_target_event.h"

namespace game {

class DestroyCountdown;

// An explosive barrel: going off kills the enemies in its check zone, sets off the live barrels there (each
// with its own buffer, so a chain ends once every barrel in it is spent), shows the blast and leaves the scene
// after its countdown.
class Barrel : public engine::Component {
 public:
  static constexpr int kDefaultBufferLength = 10;

  std::shared_ptr<const engine::Template> ExplodeTemplate;
  engine::LayerMask LayerMask;
  // A box centred on it, as large as its world scale, turned with it.
  engine::Transform* ObjectsCheckZone = nullptr;
  // The zone query's results; its length caps how many colliders one explosion affects.
  std::vector<engine::Ref<engine::Collider>> Buffer;
  // Looked up among this object's components and children at creation, when not set.
  engine::Ref<game::DestroyCountdown> DestroyCountdown;
  HitTargetEvent EnemyKilled;
  // Raised once for every collider the search handles, not once per explosion.
  GameEvent<> ExplosionOccurred;
  // Raised once per explosion, as the barrel goes off and before its blast reaches anything. Deliberately unheard
  // by the game: it is there for observers such as the trace.
  GameEvent<> WentOff;
  bool IsActive = true;

  Barrel();

  // Content sets the buffer by its length; the entries are filled by the query.
  void SetBufferLength(int length);

  // Does nothing once the barrel is spent.
  void Explode();
  void SearchObjectsNearby();
  // No effect is shown when the template has no pool (or the pool has nothing to hand out); the explosion
  // goes on regardless, so the barrel still leaves the scene.
  void InstantiateExplode();
  void ReturnToDefaultState();

 protected:
  void Awake() override;
};

}  // namespace game
