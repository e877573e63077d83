#pragma once

#include <cstdint>
#include <vector>

#include <glm/vec2.hpp>
#include <glm/vec3.hpp>

#include "engine/scene/object.h"
#include "engine/scene/scene_object.h"

namespace engine {
class Engine;
}

namespace game {
class AIBrain;
class Barrel;
}  // namespace game

namespace app {

// Something to shoot at that a player sees: a live enemy or barrel on screen with nothing shootable in front of it.
struct ScreenTarget {
  engine::Ref<engine::SceneObject> object;  // the enemy or the barrel
  engine::Ref<engine::SceneObject> head;    // an enemy's head when it too is in clear view
  glm::vec2 screen{0.0f};                   // where the object's aim point shows
  float distance = 0.0f;                    // from the main camera
  bool barrel = false;
  int enemiesInBlast = 0;  // for a barrel: the live enemies standing in its blast zone
  bool onlyHead = false;   // an enemy whose body is covered: only its head is in clear view
};

// The live enemies and barrels of the active scene, read as a player reads the screen: where they show through the
// main camera, and whether a ray on the shootable layer reaches them unblocked.
class ScreenTargets {
 public:
  // Looks at the active scene again, leaving out the objects passed over; `facing` is the way the character faces.
  void Look(const engine::Engine& engine, glm::vec3 facing,
            const std::vector<engine::Ref<engine::SceneObject>>& passedOver = {});
  // Those on screen (inside a small margin) in clear view, in scene order.
  const std::vector<ScreenTarget>& Seen() const { return seen_; }
  // The nearest live enemy not seen, among those the aim can turn to: off screen, where its indicator points the
  // player, or else on screen behind something.
  engine::Ref<engine::SceneObject> NearestUnseenEnemy() const { return nearestUnseen_; }
  bool UnseenIsOffScreen() const { return unseenOffScreen_; }
  float UnseenDistance() const { return unseenDistance_; }
  // Live barrels, seen or not.
  int LiveBarrels() const;

 private:
  // The scene's brains and barrels as found, then the live ones; the buffers keep their capacity between looks.
  std::vector<game::AIBrain*> brainsFound_;
  std::vector<game::Barrel*> barrelsFound_;
  std::vector<engine::Ref<game::AIBrain>> enemies_;
  std::vector<engine::Ref<game::Barrel>> barrels_;
  std::vector<ScreenTarget> seen_;
  engine::Ref<engine::SceneObject> nearestUnseen_;
  bool unseenOffScreen_ = false;
  float unseenDistance_ = 0.0f;
};

// Whether the enemy is placed, alive and active.
bool IsLiveEnemy(const engine::SceneObject& enemy);
// Whether the barrel is active and not yet spent.
bool IsLiveBarrel(const engine::SceneObject& barrel);
// Whether the point shows on screen, inside a margin of 4% of its size, in front of the main camera.
bool OnScreen(glm::vec3 point);
// Whether a ray on the shootable layer from the main camera to `part`'s aim point first meets `object` or one of
// its children.
bool InClearView(const engine::SceneObject& object, const engine::SceneObject& part);
// Whether `part` of `object` shows on screen and in clear view: what a player can aim at.
bool Shows(const engine::SceneObject& object, const engine::SceneObject& part);

// How much farther than the nearest enemy a barrel may be and still be chosen first.
inline constexpr float kBarrelLead = 2.0f;

// The target a player goes for: the nearest threat first, the nearest enemy seen, unless a barrel with enemies in
// its blast is about as near (then the one with the most of them); null when nothing is seen. A barrel without
// enemies beside it is not worth a bullet; a barrel far beyond the nearest enemy belongs to a later fight.
const ScreenTarget* ChooseTarget(const std::vector<ScreenTarget>& seen);

}  // namespace app
