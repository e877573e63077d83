#include "app/game_traced_events.h"

#include <string>

#include "game/loading/scenes_in_build.h"
#include "game/ui/gui_controller_extension.h"

namespace app {

std::span<const TracedEvent> GameTracedEvents() {
  using game::ScenesInBuild;
  using UILayers = game::GuiControllerExtension::UILayers;
  static const TracedEvent events[] = {
      Traced<>("BattleSettings", "RoundHasStarted"),
      Traced<>("BattleSettings", "RoundIsFinished"),
      Traced<>("BattleSettings", "RoundFailed"),
      Traced<>("BattleSettings", "EnemyWasKilled"),
      Traced<>("BattleSettings", "MultiKill"),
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
      Traced<std::string>("UIAnimationController", "AnimatedLabelShown", {{"text", kRaisedValue}}).As("Label"),
  };
  return events;
}

}  // namespace app
