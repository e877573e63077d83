#include "game/enemies/icon_changer.h"

#include <string>

#include "engine/render/camera.h"
#include "engine/routines/waits.h"
#include "engine/services/log.h"
#include "engine/tween/ease.h"
#include "engine/ui/rect_transform.h"
#include "game/core/extension_methods.h"

namespace game {

const char* IconChanger::FirstMissingPart() const {
  if (!BaseIcon) return "BaseIcon";
  if (BaseIcon->Rectangle() == nullptr) return "a rectangle on BaseIcon";
  if (!BodyRight) return "BodyRight";
  if (!BodyLeft) return "BodyLeft";
  if (!IconPosition) return "IconPosition";
  return nullptr;
}

bool IconChanger::HasAuthoredParts() const { return FirstMissingPart() == nullptr; }

void IconChanger::Start() {
  if (const char* missing = FirstMissingPart()) {
    engine::Log::Error(std::string("IconChanger has no ") + missing + "; the icon is not shown", Owner().Name());
    return;
  }
  const engine::Transform& rect = BaseIcon->Rectangle()->GetTransform();
  IconRectLocalScale = rect.LocalScale();
  IconLocalRotation = rect.LocalRotation();
  ApplyingDisplayMode();
}

void IconChanger::FixedUpdate() {
  // Without a camera there is nowhere on the screen to put the icon; it waits where it is, silently, since a
  // line every physics step would flood the log.
  const engine::Camera* camera = engine::Camera::Main();
  if (camera == nullptr || !HasAuthoredParts()) return;
  // The depth of the projection is ignored, and so is its height: only x is kept on the screen.
  const glm::vec3 point = camera->WorldToScreenPoint(IconPosition->GetTransform().Position());
  BaseIcon->Rectangle()->GetTransform().SetPosition(
      {ExtensionMethods::RestrictByRectWidth(point.x, kScreenEdgeMargin), point.y, 0.0f});
  DetermineSideOfIconPosition();
}

void IconChanger::DetermineSideOfIconPosition() {
  if (!HasAuthoredParts()) return;
  engine::RectTransform& rect = *BaseIcon->Rectangle();
  if (rect.AnchoredPosition().x >= 0.0f) {
    rect.GetTransform().SetLocalRotation(IconLocalRotation);
    BodyLeft->Owner().SetActive(false);
    BodyRight->Owner().SetActive(true);
  } else {
    // Deliberate: 180 is added to the quaternion's z component, not to an Euler angle. Normalised, an authored
    // identity becomes a turn of about 179.36 degrees about z, which is how the left-hand icon has always looked.
    const glm::quat& authored = IconLocalRotation;
    rect.GetTransform().SetLocalRotation(glm::quat(authored.w, authored.x, authored.y, authored.z + 180.0f));
    BodyRight->Owner().SetActive(false);
    BodyLeft->Owner().SetActive(true);
  }
}

engine::AsyncVoid IconChanger::ApplyingDisplayMode() {
  // The loop runs on the process-wide runner: it must notice when this component is gone.
  const engine::Ref<IconChanger> self(this);
  while (true) {
    if (!IsActive) {
      co_await HideIcon();
      co_return;
    }
    co_await engine::WaitForPhysicsStep{};
    if (!self || !HasAuthoredParts()) co_return;
    // Show and hide are only called when they would animate: the calls that would complete at once change
    // nothing, and skipping them keeps steady play free of allocations.
    switch (Behavior) {
      case BehaviorOfIcon::HideWhenCameraLooking:
        // Without a camera nothing is known to be on or off screen: the icon stays as it is.
        if (engine::Camera::Main() == nullptr) break;
        if (ExtensionMethods::DetermineWhetherObjectDisappearsFromScreen(GetTransform().Position())) {
          if (!MaximumSize) co_await ShowAnIconOnScreen();
        } else if (MaximumSize) {
          co_await HideIcon();
        }
        break;
      case BehaviorOfIcon::AlwaysVisible:
        if (!MaximumSize) co_await ShowAnIconOnScreen();
        break;
    }
    if (!self) co_return;
  }
}

engine::Task<> IconChanger::ShowAnIconOnScreen() {
  if (MaximumSize || !HasAuthoredParts()) co_return;
  const engine::Ref<IconChanger> self(this);
  BaseIcon->Owner().SetActive(true);
  co_await ScaleRectByMultiplier(*BaseIcon->Rectangle(), IconRectLocalScale * 2.0f, static_cast<float>(AnimationSpeed),
                                 engine::Ease::Linear);
  if (!self) co_return;
  MaximumSize = true;
}

engine::Task<> IconChanger::HideIcon() {
  if (!MaximumSize || !HasAuthoredParts()) co_return;
  const engine::Ref<IconChanger> self(this);
  co_await ScaleRectByMultiplier(*BaseIcon->Rectangle(), IconRectLocalScale, static_cast<float>(AnimationSpeed),
                                 engine::Ease::Linear);
  if (!self || !HasAuthoredParts()) co_return;
  MaximumSize = false;
  BaseIcon->Owner().SetActive(false);
}

}  // namespace game
