#include "support/game_scenes.h"

#include <string>
#include <utility>

#include "engine/ui/image.h"
#include "engine/ui/text.h"

namespace testing_support {
namespace {

engine::SceneObject& Child(engine::Engine& engine, engine::Scene& scene, engine::SceneObject& parent,
                           std::string name) {
  return engine.CreateObjectIn(scene, std::move(name), &parent.GetTransform());
}

engine::Text* AddText(engine::Engine& engine, engine::Scene& scene, engine::SceneObject& parent, std::string name) {
  return Child(engine, scene, parent, std::move(name)).AddComponent<engine::Text>();
}

engine::Image* AddImage(engine::Engine& engine, engine::Scene& scene, engine::SceneObject& parent, std::string name) {
  return Child(engine, scene, parent, std::move(name)).AddComponent<engine::Image>();
}

}  // namespace

LoaderScene BuildLoaderScene(engine::Engine& engine, engine::Scene& scene, bool loaderStarts) {
  engine::Engine::ConstructionScope construction(engine);
  LoaderScene built;

  engine::SceneObject& interface = engine.CreateObjectIn(scene, "Interface");
  game::GuiController& gui = *interface.AddComponent<game::GuiController>();
  built.gui = &gui;
  built.animations = interface.AddComponent<game::UIAnimationController>();

  gui.MainLayer = &Child(engine, scene, interface, "MainLayer");
  gui.SettingsLayer = &Child(engine, scene, interface, "SettingsLayer");
  engine::SceneObject& gameplay = Child(engine, scene, interface, "GameplayLayer");
  gui.GameplayLayer = &gameplay;
  gui.GunSight = &Child(engine, scene, gameplay, "GunSight");
  gui.InformationAboutNumberBullets = &Child(engine, scene, gameplay, "InformationAboutNumberBullets");
  gui.InformationAboutEnemies = &Child(engine, scene, gameplay, "InformationAboutEnemies");
  gui.InformationAboutNumberOfBullets =
      AddText(engine, scene, *gui.InformationAboutNumberBullets, "InformationAboutNumberOfBullets");
  gui.TextCountOfEnemies = AddText(engine, scene, *gui.InformationAboutEnemies, "TextCountOfEnemies");
  gui.TextAboutBeginningOfRound = AddText(engine, scene, gameplay, "TextAboutBeginningOfRound");
  gui.AnimationTextObject = &Child(engine, scene, gameplay, "AnimationTextObject");
  gui.AnimationText = AddText(engine, scene, *gui.AnimationTextObject, "AnimationText");

  engine::SceneObject& finish = Child(engine, scene, gameplay, "FinishPanel");
  gui.FinishPanel = &finish;
  gui.LevelStatus = AddText(engine, scene, finish, "LevelStatus");
  gui.NumberOfCompletedLevels = AddText(engine, scene, finish, "NumberOfCompletedLevels");
  gui.TextShootingAccuracy = AddText(engine, scene, finish, "TextShootingAccuracy");
  engine::SceneObject& bar = Child(engine, scene, finish, "ShootingAccuracyProgressBar");
  built.accuracyBar = bar.AddComponent<game::ProgressBarAnimator>();
  built.accuracyBar->AccompanyingDesignation = AddText(engine, scene, bar, "AccompanyingDesignation");
  built.accuracyBar->СompletionLow = AddImage(engine, scene, bar, "СompletionLow");
  built.accuracyBar->СompletionHigh = AddImage(engine, scene, bar, "СompletionHigh");
  gui.ShootingAccuracyProgressBar = built.accuracyBar;

  engine::SceneObject& trigger = engine.CreateObjectIn(scene, "InputTrigger");
  built.trigger = trigger.AddComponent<game::InputTrigger>();
  gui.InputTrigger = built.trigger;

  built.input = engine.CreateObjectIn(scene, "InputController").AddComponent<game::InputController>();

  engine::SceneObject& loaderObject = engine.CreateObjectIn(scene, "LoadHandler");
  built.loader = loaderObject.AddComponent<game::LoadHandler>();
  built.loader->SetEnabled(loaderStarts);
  engine::SceneObject& cameraObject = Child(engine, scene, loaderObject, "MainCamera");
  built.camera = cameraObject.AddComponent<engine::Camera>();
  built.camera->SetEnabled(false);
  built.loader->MainCamera = built.camera;
  engine::SceneObject& fadeObject = Child(engine, scene, loaderObject, "CameraFadeOut");
  built.fade = fadeObject.AddComponent<game::CameraFadeOut>();
  built.fade->Background = AddImage(engine, scene, fadeObject, "Background");
  built.loader->CameraFadeOut = built.fade;
  return built;
}

LevelScene BuildLevelScene(engine::Engine& engine, engine::Scene& scene) {
  engine::Engine::ConstructionScope construction(engine);
  LevelScene built;
  built.battle = engine.CreateObjectIn(scene, "BattleSettings").AddComponent<game::BattleSettings>();
  built.character = engine.CreateObjectIn(scene, "Character").AddComponent<game::CharacterController>();
  return built;
}

}  // namespace testing_support
