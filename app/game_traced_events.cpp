/*
 * Holds the table of component events that a run's trace writes, together with the functions that
 * fill in their fields. Each function takes a TracedRaise, which gives the raised value and the
 * component that raised it, and returns JSON for one field. They read the game's state at the
 * moment of the raise, so a value that changes later is not picked up. References that may be
 * empty are tested first and give a null field, which keeps the line in the trace with its other
 * fields intact.
 */
#include "app/game_traced_events.h"

#include <string>

#include "engine/render/virtual_camera.h"
#include "engine/scene/object_paths.h"
#include "game/battle/hit_controller.h"
#include "game/battle/path.h"
#include "game/battle/spawner.h"
#include "game/core/enemy_placements.h"
#include "game/camera/camera_animator.h"
#include "game/core/touch_stage.h"
#include "game/enemies/ai_brain.h"
#include "game/loading/scenes_in_build.h"
#include "game/movement/ai_path_point.h"
#include "game/player/character_controller.h"
#include "game/player/rotating_the_object_when_touch.h"
#include "game/ui/gui_controller.h"

namespace app {
namespace {

using PointRef = engine::Ref<game::AIPathPoint>;

// The point a walker raised an event with, by name; null when it is gone.
Json PointName(const TracedRaise<PointRef>& raise) {
  return raise.value ? Json(raise.value->Owner().Name()) : Json(nullptr);
}

// The aiming rig's own angles, signed degrees (no wrap at 360), at the moment of a shooting touch's stage.
Json AimOf(const TracedRaise<game::TouchStage>& raise) {
  // The cast is not checked at run time. It holds because the table uses this function only for an
  // event of CharacterController; using it for another component's event would be undefined
  // behaviour.
  const auto& character = static_cast<const game::CharacterController&>(raise.source);
  // A character without a rotation controller gives a null aim, not zeros, which would read as a
  // real direction.
  if (!character.RotationController) return nullptr;
  return Json{{"xRot", character.RotationController->XRot()}, {"yRot", character.RotationController->YRot()}};
}

// The virtual camera's field of view at the same moment.
Json FieldOfViewOf(const TracedRaise<game::TouchStage>& raise) {
  // Relies on the same table entry as AimOf for the cast to hold.
  const auto& character = static_cast<const game::CharacterController&>(raise.source);
  // Two links are followed, character to animator and animator to virtual camera, and either may
  // be empty. The order of the tests matters, as the second goes through the first.
  if (!character.CameraAnimator || !character.CameraAnimator->VirtualCamera) return nullptr;
  return Json(character.CameraAnimator->VirtualCamera->fieldOfView);
}

// Start and finish are two events traced under the one name "Reload"; this constant field is what
// tells their lines apart.
const auto kReloadStarted = [](const TracedRaise<void>&) { return Json("started"); };
const auto kReloadFinished = [](const TracedRaise<void>&) { return Json("finished"); };
// A floating label is traced as its growth starts.
const auto kAnimated = [](const TracedRaise<std::string>&) { return Json(true); };

// The enemy's placement id; null outside a run, which is where placements are kept.
Json PlacementId(const engine::SceneObject& enemy) {
  // Current is asked for only once placements are known to be installed. GameRun installs its own
  // during SetUp and takes them away in its destructor.
  if (!game::EnemyPlacements::IsInstalled()) return nullptr;
  return Json(game::EnemyPlacements::Current().IdOf(enemy));
}

using BrainRef = engine::Ref<game::AIBrain>;
using PathRef = engine::Ref<game::Path>;

// The raised value is the brain of the enemy that was hit; the name comes from the scene object
// that owns the brain.
Json KilledName(const TracedRaise<BrainRef>& raise) {
  return raise.value ? Json(raise.value->Owner().Name()) : Json(nullptr);
}
// Goes with KilledName: the id is that of the same owning object, so both fields describe one
// enemy. It can be null while the name is not, when no placements are installed.
Json KilledId(const TracedRaise<BrainRef>& raise) {
  return raise.value ? PlacementId(raise.value->Owner()) : Json(nullptr);
}
// The part the shot being resolved struck.
Json PartHit(const TracedRaise<BrainRef>& raise) {
  // The struck part is not in the raised value, so it is read from the controller that raised the
  // event. The cast holds because only the HitController entry uses this function.
  return Json(std::string(static_cast<const game::HitController&>(raise.source).PartHit()));
}

// The event carries the path and not the enemy, so this name is the path object's own; the enemy
// is reached through the path's Brain.
Json SpawnPathName(const TracedRaise<PathRef>& raise) {
  return raise.value ? Json(raise.value->Owner().Name()) : Json(nullptr);
}
// The enemy just placed on the path.
Json SpawnedName(const TracedRaise<PathRef>& raise) {
  // Both the path and its brain must be there: a path without a brain gives a null enemy while the
  // path's name is still written.
  return raise.value && raise.value->Brain ? Json(raise.value->Brain->Owner().Name()) : Json(nullptr);
}
// Needs the same two tests as SpawnedName, and PlacementId adds a third case of null when no
// placements are installed.
Json SpawnedId(const TracedRaise<PathRef>& raise) {
  return raise.value && raise.value->Brain ? PlacementId(raise.value->Brain->Owner()) : Json(nullptr);
}

// The event raises no value, so the barrel is identified by the object that owns the raising
// component, written as an object path instead of a bare name.
Json BarrelPath(const TracedRaise<void>& raise) { return Json(engine::ObjectPath(raise.source.Owner())); }

using ObjectRef = engine::Ref<engine::SceneObject>;

// Name and active state are separate fields of one "Shown" line; for an empty reference both are
// null.
Json ShownName(const TracedRaise<ObjectRef>& raise) {
  return raise.value ? Json(raise.value->Name()) : Json(nullptr);
}
// Null here means there was no object to ask, which is different from false, an object that is
// switched off.
Json ShownActive(const TracedRaise<ObjectRef>& raise) {
  return raise.value ? Json(raise.value->ActiveSelf()) : Json(nullptr);
}
// The finish panel's title as the panel leaves it.
Json LevelStatusText(const TracedRaise<bool>& raise) {
  // The raised bool says only whether the panel is shown, so the title is taken from the
  // controller itself. The cast holds because the FinishPanelRequested entry belongs to
  // GuiController.
  const auto& gui = static_cast<const game::GuiController&>(raise.source);
  return gui.LevelStatus ? Json(gui.LevelStatus->GetText()) : Json(nullptr);
}

}  // namespace

// An entry gives a component type, one of its events, the type of the raised value and the fields
// to write. That type has to match the field functions: a BrainRef entry takes functions of
// TracedRaise<BrainRef>. As gives the line a name other than the event's, so EnemyPlaced is traced
// as "Spawn".
std::span<const TracedEvent> GameTracedEvents() {
  using game::ScenesInBuild;
  using UILayers = game::GuiControllerExtension::UILayers;
  using ControllerMode = game::CharacterControllerBehaviour::ControllerModeEnum;
  using game::TouchStage;
  // Component and event names are plain text here, so the compiler does not notice when a class or
  // event is renamed; the strings must be changed along with it.
  constexpr const char* kCharacter = "CharacterController";
  constexpr const char* kWalker = "ModuleForMovingThroughSpecifiedPoints";
  // Static, so the array is built once, on the first call, and the returned span stays valid after
  // the function returns. A plain local array would leave the span dangling.
  static const TracedEvent events[] = {
      Traced<>("BattleSettings", "RoundHasStarted"),
      Traced<>("BattleSettings", "RoundIsFinished"),
      Traced<>("BattleSettings", "RoundFailed"),
      Traced<>("BattleSettings", "EnemyWasKilled"),
      Traced<>("BattleSettings", "MultiKill"),
      Traced<BrainRef>("HitController", "HitTarget", {{"enemy", KilledName}, {"id", KilledId}, {"part", PartHit}}),
      Traced<int>("GameplayEventSystem", "GoalReached", {{"goal", kRaisedValue}})
          .As("RequiredConditionForTriggeringThisEventHasBeenReached"),
      Traced<PathRef>("Spawner", "EnemyPlaced", {{"path", SpawnPathName}, {"enemy", SpawnedName}, {"id", SpawnedId}})
          .As("Spawn"),
      Traced<>("Barrel", "WentOff", {{"barrel", BarrelPath}}).As("Explode"),
      Traced<int>("BattleSettings", "NumberEnemiesHasChanged", {{"value", kRaisedValue}}),
      Traced<int>("BattleSettings", "NumberHeadshotsHasChanged", {{"value", kRaisedValue}}),
      Traced<int>("BattleSettings", "SpentBulletsHasChanged", {{"value", kRaisedValue}}),
      Traced<int>("BattleSettings", "ShootingAccuracyHasChanged", {{"value", kRaisedValue}}),
      // The weapon sits on the enemy's own object.
      Traced<engine::Ref<engine::SceneObject>>("RangeWeapon", "MissileCreated", {{"enemy", kSourceObjectName}}),
      Traced<>("InputController", "TouchBegan"),
      Traced<>("InputController", "TouchEnded"),
      Traced<>("InputController", "TouchingAnEmptySpace"),
      Traced<ScenesInBuild>("LoadHandler", "SceneLoadingHasStarted", {{"scene", kRaisedNumber}}),
      Traced<float>("LoadHandler", "LoadProgressHasChange", {{"value", kRaisedValue}}),
      Traced<ScenesInBuild>("LoadHandler", "LoadProcessComplete", {{"scene", kRaisedNumber}}),
      Traced<UILayers>("GuiController", "CurrentLayerStored", {{"layer", kRaisedEnumerator}}).As("Layer"),
      Traced<std::string>("UIAnimationController", "AnimatedLabelShown",
                          {{"text", kRaisedValue}, {"animated", kAnimated}})
          .As("Label"),
      Traced<>("UIAnimationController", "RedFlashStarted").As("RedFlash"),
      Traced<std::string>("Text", "textChanged", {{"object", kSourceObjectName}, {"text", kRaisedValue}}).As("Text"),
      Traced<ObjectRef>("GuiController", "VisibilityHasChanged", {{"object", ShownName}, {"active", ShownActive}})
          .As("Shown"),
      Traced<bool>("GuiController", "FinishPanelRequested", {{"shown", kRaisedValue}, {"status", LevelStatusText}})
          .As("FinishPanel"),
      Traced<int>("GuiController", "SoundSettingsHaveChanged", {{"value", kRaisedValue}}),
      Traced<int>("GuiController", "VibrationSettingsHaveChanged", {{"value", kRaisedValue}}),
      Traced<int>("GuiController", "AutosightSettingsHaveChanged", {{"value", kRaisedValue}}),
      Traced<float>("GuiController", "SensitivityHasChanged", {{"value", kRaisedValue}}),
      Traced<int>(kCharacter, "NumberOfLivesHasChanged", {{"value", kRaisedValue}}),
      Traced<int>(kCharacter, "NumberOfBulletsHasChanged", {{"value", kRaisedValue}}),
      Traced<bool>(kCharacter, "PossibilityShotHasChanged", {{"value", kRaisedValue}}),
      Traced<ControllerMode>(kCharacter, "ControllerModeHasChanged", {{"mode", kRaisedEnumerator}}),
      Traced<>(kCharacter, "BulletLoss"),
      Traced<>(kCharacter, "PlayerTookDamage"),
      Traced<>(kCharacter, "DeathOccurred"),
      Traced<TouchStage>(kCharacter, "MakeShotFromWeapon",
                         {{"stage", kRaisedEnumerator}, {"aim", AimOf}, {"fov", FieldOfViewOf}}),
      Traced<bool>("CameraAnimator", "DetectApproximateHasChanged", {{"value", kRaisedValue}}),
      Traced<>("CharacterAnimationController", "ReloadingStarted", {{"stage", kReloadStarted}}).As("Reload"),
      Traced<>("CharacterAnimationController", "ReloadingFinished", {{"stage", kReloadFinished}}).As("Reload"),
      Traced<>(kWalker, "StartMoving", {{"object", kSourceObjectName}}),
      Traced<>(kWalker, "MovingStopped", {{"object", kSourceObjectName}}),
      Traced<>(kWalker, "RouteEnded", {{"object", kSourceObjectName}}),
      Traced<PointRef>(kWalker, "ReachingPoint", {{"object", kSourceObjectName}, {"point", PointName}}),
      Traced<PointRef>(kWalker, "StoppedAtPoint", {{"object", kSourceObjectName}, {"point", PointName}}),
  };
  return events;
}

}  // namespace app
