#pragma once

#include <cstdint>

#include <glm/gtc/quaternion.hpp>
#include <glm/vec3.hpp>

#include "engine/routines/task.h"
#include "engine/scene/object.h"
#include "engine/scene/scene_object.h"
#include "engine/ui/image.h"
#include "game/movement/animator_extensions.h"

namespace engine::content {
class Registry;
}

namespace game {

// The screen-space icon that marks where an enemy is. Each physics step the icon goes to the screen point of
// IconPosition, kept 20 pixels inside the left and right edges, and faces the side of its anchor it is on. A loop
// started once before the first frame grows it to double scale to show it and shrinks it back to hide it; once
// IsActive goes false the loop hides a shown icon and ends for good.
//
// Put it on an object of its own at the enemy's origin: the grow and shrink stop every tween of this component's
// own transform, which must not be the walking enemy's.
class IconChanger : public AnimatorExtensions {
 public:
  enum class BehaviorOfIcon : std::int32_t {
    HideWhenCameraLooking = 0,  // shown only while the enemy is off screen
    AlwaysVisible = 1,
  };

  BehaviorOfIcon Behavior = BehaviorOfIcon::HideWhenCameraLooking;
  // Moved, turned and scaled through its rectangle; its object is shown and hidden. Author it hidden.
  engine::Ref<engine::Image> BaseIcon;
  // Shown while the icon is right of its anchor.
  engine::Ref<engine::Image> BodyRight;
  // Shown while the icon is left of its anchor.
  engine::Ref<engine::Image> BodyLeft;
  // Seconds the grow and the shrink take.
  int AnimationSpeed = 1;
  // The world point whose screen projection places the icon.
  engine::Ref<engine::SceneObject> IconPosition;
  // The display loop keeps running; the brain clears it at death and at the round's end, and nothing sets it back.
  bool IsActive = true;

  // Grows and shows the icon unless it is already shown.
  engine::Task<> ShowAnIconOnScreen();
  // Shrinks and hides the icon if it is shown.
  engine::Task<> HideIcon();
  // Turns the icon and picks BodyLeft or BodyRight by the side of its anchor the icon is on.
  void DetermineSideOfIconPosition();

 protected:
  friend void RegisterEnemyComponents(engine::content::Registry& registry);

  void Start() override;
  void FixedUpdate() override;

 private:
  static constexpr float kScreenEdgeMargin = 20.0f;

  engine::AsyncVoid ApplyingDisplayMode();
  // The images, their rectangle and the placing point all exist.
  bool HasAuthoredParts() const;
  // The first authored part that is missing, for the error line.
  const char* FirstMissingPart() const;

  glm::quat IconLocalRotation{1.0f, 0.0f, 0.0f, 0.0f};
  bool MaximumSize = false;
  glm::vec3 IconRectLocalScale{1.0f};
};

}  // namespace game
