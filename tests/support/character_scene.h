#pragma once

#include <string>
#include <vector>

#include <glm/vec2.hpp>

#include "engine/input/input.h"
#include "engine/scene/object.h"
#include "game/movement/ai_path_point.h"
#include "support/game_scenes.h"
#include "support/quiet_engine_test.h"
#include "support/route_points.h"

namespace testing_support {

// The loader scene (loading nothing by itself) and a level with the whole character (BuildLevelScene), the
// gameplay layer current as after the level's load, and a finger to touch with.
class CharacterTest : public QuietEngineTest {
 protected:
  // `route` is appended to the character's route follower before the first frame.
  void Build(const std::vector<engine::Ref<game::AIPathPoint>>& route = {}) {
    loaderScene = BuildLoaderScene(Engine(), Engine().ActiveScene(), false);
    level = BuildLevelScene(Engine(), Engine().CreateScene("Level", 2));
    loaderScene.loader->ActiveScene = game::ScenesInBuild::Level1;
    loaderScene.gui->SetCurrentActiveUILayer(game::GuiControllerExtension::UILayers::GameplayLayer);
    level.follower->AllPathPoints.insert(level.follower->AllPathPoints.end(), route.begin(), route.end());
    Step();
  }

  // A stop point half a metre ahead whose arrival puts the character into its shooting mode, as a level's
  // authored listener does; the first touch starts the round and the character walks there and stands.
  void BuildAtShootingPosition() {
    const engine::Ref<game::AIPathPoint> stop = AddPathPoint(Engine(), "Stop", {0, 0, 0.5f}, 5.0f, true);
    Build({stop});
    stop->ReachingPoint.Subscribe(level.character, &game::CharacterController::SetControllerModeOnShootingPosition);
    Tap();
    StepSeconds(0.5);
  }

  // Each puts the finger down, lifts it or drags it and plays the frame that sees it.
  void Press() {
    Input().PressFinger(0, finger);
    Step();
  }
  void Release() {
    Input().ReleaseFinger(0);
    Step();
  }
  void Drag(glm::vec2 pixels) {
    finger += pixels;
    Input().MoveFinger(0, finger);
    Step();
  }
  void Tap() {
    Press();
    Release();
  }
  // Down, held for `seconds` of game time, up.
  void Touch(double seconds) {
    Press();
    StepSeconds(seconds);
    Release();
  }

  engine::Input& Input() { return Engine().GetInput(); }
  game::CharacterController& Character() { return *level.character; }
  game::GuiController& Gui() { return *loaderScene.gui; }
  game::BattleSettings& Battle() { return *level.battle; }

  LoaderScene loaderScene;
  LevelScene level;
  glm::vec2 finger{960.0f, 540.0f};
};

}  // namespace testing_support
