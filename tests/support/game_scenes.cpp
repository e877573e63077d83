/*
 * Builds, in code, the object trees that tests use as a loader scene and as a level, and hands
 * back plain pointers to the components they poke at. Small helpers create a named child under a
 * parent and put one component on it, and the two scene builders chain them into hierarchies, then
 * assign the references between components by hand. Each scene builder holds a construction scope
 * for its whole body, so the components' creation steps run only once that wiring is complete. The
 * returned structs own nothing: their pointers are useful only while the scene's objects exist.
 */
#include "support/game_scenes.h"

#include <memory>
#include <string>
#include <utility>

#include "engine/audio/audio_clip.h"
#include "engine/audio/audio_source.h"
#include "engine/ui/button.h"
#include "engine/ui/image.h"
#include "engine/ui/slider.h"
#include "engine/ui/text.h"

namespace testing_support {
namespace {

// Parenting goes through the parent's transform, while the scene is passed separately, so callers
// must give the scene that the parent lives in. Returning the object by reference lets calls nest
// and lets a component be added in the same expression.
engine::SceneObject& Child(engine::Engine& engine, engine::Scene& scene, engine::SceneObject& parent,
                           std::string name) {
  return engine.CreateObjectIn(scene, std::move(name), &parent.GetTransform());
}

// Each text gets an object of its own rather than joining the parent's, and only the component is
// returned; its object is still reachable through Owner().
engine::Text* AddText(engine::Engine& engine, engine::Scene& scene, engine::SceneObject& parent, std::string name) {
  return Child(engine, scene, parent, std::move(name)).AddComponent<engine::Text>();
}

engine::Button* AddButton(engine::Engine& engine, engine::Scene& scene, engine::SceneObject& parent,
                          std::string name) {
  return Child(engine, scene, parent, std::move(name)).AddComponent<engine::Button>();
}

engine::Image* AddImage(engine::Engine& engine, engine::Scene& scene, engine::SceneObject& parent, std::string name) {
  return Child(engine, scene, parent, std::move(name)).AddComponent<engine::Image>();
}

// The animation controller's effects and laser sight are authored references that content writes; here code does.
class WiredAnimationController : public game::CharacterAnimationController {
 public:
  // The fields are filled in the constructor, which runs inside AddComponent, so the three objects
  // must already have been created when the component is added.
  WiredAnimationController(engine::ParticleEffect* flash, engine::ParticleEffect* smoke, engine::SceneObject* laser) {
    Shot = flash;
    Smoke = smoke;
    LaserSight = laser;
  }
};

// The sound controller's sources are authored references that content writes; here code does.
class WiredSoundController : public game::SoundController {
 public:
  // All three parameters have the same type, so swapped arguments would still compile; keep the
  // order music, shot, reloading at the call.
  WiredSoundController(engine::AudioSource* music, engine::AudioSource* shot, engine::AudioSource* reloading) {
    Music = music;
    Shot = shot;
    Reloading = reloading;
  }
};

engine::AudioSource* AddAudioSource(engine::Engine& engine, engine::Scene& scene, engine::SceneObject& parent,
                                    std::string name) {
  // The name is copied here instead of moved, as the other helpers do, because the next line still
  // needs it: "Shot" gives an object called "Shot" and the clip path "audio/Shot.wav".
  engine::AudioSource* source = Child(engine, scene, parent, name).AddComponent<engine::AudioSource>();
  source->clip = std::make_shared<const engine::AudioClip>(engine::AudioClip{"audio/" + name + ".wav", 1.0f});
  return source;
}

}  // namespace

LoaderScene BuildLoaderScene(engine::Engine& engine, engine::Scene& scene, bool loaderStarts) {
  // Must come before the first object is created. It lasts until the function returns, so a
  // component added early, such as the GUI controller, is not set up before the fields assigned
  // further down have their values.
  engine::Engine::ConstructionScope construction(engine);
  LoaderScene built;

  engine::SceneObject& interface = engine.CreateObjectIn(scene, "Interface");
  game::GuiController& gui = *interface.AddComponent<game::GuiController>();
  built.gui = &gui;
  built.animations = interface.AddComponent<game::UIAnimationController>();

  // Assigned before the texts below, which dereference it as their parent; the same holds for the
  // other layers and panels that serve as parents.
  gui.MainLayer = &Child(engine, scene, interface, "MainLayer");
  gui.CurrentLevel = AddText(engine, scene, *gui.MainLayer, "CurrentLevel");
  gui.PreviousLevel = AddText(engine, scene, *gui.MainLayer, "PreviousLevel");
  gui.NextLevel = AddText(engine, scene, *gui.MainLayer, "NextLevel");

  engine::SceneObject& settings = Child(engine, scene, interface, "SettingsLayer");
  gui.SettingsLayer = &settings;
  gui.BackgroundImage = AddImage(engine, scene, settings, "BackgroundImage");
  gui.ResumeButton = AddButton(engine, scene, settings, "ResumeButton");
  gui.SoundButton = AddButton(engine, scene, settings, "SoundButton");
  gui.VibrationButton = AddButton(engine, scene, settings, "VibrationButton");
  gui.AutoSightButton = AddButton(engine, scene, settings, "AutoSightButton");
  gui.ResetLevelsButton = AddButton(engine, scene, settings, "ResetLevelsButton");
  gui.ResumeButtonInformation = AddText(engine, scene, settings, "ResumeButtonInformation");
  gui.SoundButtonInformation = AddText(engine, scene, settings, "SoundButtonInformation");
  gui.VibrationButtonInformation = AddText(engine, scene, settings, "VibrationButtonInformation");
  gui.AutoSightButtonInformation = AddText(engine, scene, settings, "AutoSightButtonInformation");
  gui.ResetLevelsButtonInformation = AddText(engine, scene, settings, "ResetLevelsButtonInformation");
  // The on and off icons hang under the button's own object, not the settings layer, so they
  // follow the button when it is hidden. The buttons therefore have to exist by this point.
  gui.SoundIconOn = &Child(engine, scene, gui.SoundButton->Owner(), "SoundIconOn");
  gui.SoundIconOff = &Child(engine, scene, gui.SoundButton->Owner(), "SoundIconOff");
  gui.VibrationButtonOn = &Child(engine, scene, gui.VibrationButton->Owner(), "VibrationButtonOn");
  gui.VibrationButtonOff = &Child(engine, scene, gui.VibrationButton->Owner(), "VibrationButtonOff");
  gui.AimSensText = AddText(engine, scene, settings, "AimSensText");
  // The slider and the percentages component share one object, and the GUI controller refers to
  // the latter only.
  engine::SceneObject& sensitivity = Child(engine, scene, settings, "AimSensSlider");
  built.sensitivitySlider = sensitivity.AddComponent<engine::Slider>();
  built.sensitivity = sensitivity.AddComponent<game::ConvertToPercentagesEvent>();
  gui.AimSensPercentages = built.sensitivity;
  engine::SceneObject& gameplay = Child(engine, scene, interface, "GameplayLayer");
  gui.GameplayLayer = &gameplay;
  gui.GunSight = &Child(engine, scene, gameplay, "GunSight");
  gui.InformationAboutNumberBullets = &Child(engine, scene, gameplay, "InformationAboutNumberBullets");
  gui.InformationAboutEnemies = &Child(engine, scene, gameplay, "InformationAboutEnemies");
  gui.InformationAboutNumberOfBullets =
      AddText(engine, scene, *gui.InformationAboutNumberBullets, "InformationAboutNumberOfBullets");
  gui.TextCountOfEnemies = AddText(engine, scene, *gui.InformationAboutEnemies, "TextCountOfEnemies");
  gui.ReloadingInformation = &Child(engine, scene, gameplay, "ReloadingInformation");
  gui.ReloadingProgressbar = AddImage(engine, scene, *gui.ReloadingInformation, "ReloadingProgressbar");
  gui.RednessScreen = AddImage(engine, scene, gameplay, "RednessScreen");
  // Full red with zero alpha: the overlay is present but starts out invisible.
  gui.RednessScreen->color = {1.0f, 0.0f, 0.0f, 0.0f};
  gui.TextAboutBeginningOfRound = AddText(engine, scene, gameplay, "TextAboutBeginningOfRound");
  gui.AnimationTextObject = &Child(engine, scene, gameplay, "AnimationTextObject");
  gui.AnimationText = AddText(engine, scene, *gui.AnimationTextObject, "AnimationText");

  engine::SceneObject& finish = Child(engine, scene, gameplay, "FinishPanel");
  gui.FinishPanel = &finish;
  gui.LevelStatus = AddText(engine, scene, finish, "LevelStatus");
  gui.NumberOfCompletedLevels = AddText(engine, scene, finish, "NumberOfCompletedLevels");
  gui.TextShootingAccuracy = AddText(engine, scene, finish, "TextShootingAccuracy");
  gui.TextCountHeadshots = AddText(engine, scene, finish, "TextCountHeadshots");
  gui.TextCountSpentBullets = AddText(engine, scene, finish, "TextCountSpentBullets");
  engine::SceneObject& bar = Child(engine, scene, finish, "ShootingAccuracyProgressBar");
  built.accuracyBar = bar.AddComponent<game::ProgressBarAnimator>();
  built.accuracyBar->AccompanyingDesignation = AddText(engine, scene, bar, "AccompanyingDesignation");
  // The first letter of СompletionLow and СompletionHigh is a Cyrillic С, in the field names and
  // in the object names alike. A Latin C typed in its place looks identical but names something
  // else.
  built.accuracyBar->СompletionLow = AddImage(engine, scene, bar, "СompletionLow");
  built.accuracyBar->СompletionHigh = AddImage(engine, scene, bar, "СompletionHigh");
  gui.ShootingAccuracyProgressBar = built.accuracyBar;

  engine::SceneObject& trigger = engine.CreateObjectIn(scene, "InputTrigger");
  built.trigger = trigger.AddComponent<game::InputTrigger>();
  gui.InputTrigger = built.trigger;

  built.input = engine.CreateObjectIn(scene, "InputController").AddComponent<game::InputController>();
  built.audioListener =
      engine.CreateObjectIn(scene, "GlobalAudioListener").AddComponent<game::GlobalAudioListener>();

  engine::SceneObject& loaderObject = engine.CreateObjectIn(scene, "LoadHandler");
  built.loader = loaderObject.AddComponent<game::LoadHandler>();
  // Switched while the construction scope is still open, so a loader that is not to start is
  // already disabled when set-up would reach it.
  built.loader->SetEnabled(loaderStarts);
  engine::SceneObject& cameraObject = Child(engine, scene, loaderObject, "MainCamera");
  built.camera = cameraObject.AddComponent<engine::Camera>();
  // The camera begins disabled, and the loader gets its reference to it on the next line.
  built.camera->SetEnabled(false);
  built.loader->MainCamera = built.camera;
  engine::SceneObject& fadeObject = Child(engine, scene, loaderObject, "CameraFadeOut");
  built.fade = fadeObject.AddComponent<game::CameraFadeOut>();
  built.fade->Background = AddImage(engine, scene, fadeObject, "Background");
  built.loader->CameraFadeOut = built.fade;
  return built;
}

std::shared_ptr<const engine::AnimatorController> CharacterAnimatorController() {
  auto controller = std::make_shared<engine::AnimatorController>();
  controller->Bools = {{"Sprint"}, {"Aim"}, {"Shot"}, {"Run"}};
  controller->Triggers = {"Reload", "StartReload", "FinishReload"};
  engine::AnimatorState running;
  running.Name = "Running";
  controller->States = {running};
  // Linking comes last, once the parameters and the state are filled in. After the return the
  // controller is shared as const, so callers cannot alter it through this pointer.
  controller->Link();
  return controller;
}

LevelScene BuildLevelScene(engine::Engine& engine, engine::Scene& scene) {
  // Holds back set-up until the character's references, assigned well after its component is
  // added, are all in place.
  engine::Engine::ConstructionScope construction(engine);
  LevelScene built;
  built.battle = engine.CreateObjectIn(scene, "BattleSettings").AddComponent<game::BattleSettings>();

  engine::SceneObject& body = engine.CreateObjectIn(scene, "Character");
  built.character = body.AddComponent<game::CharacterController>();
  built.follower = body.AddComponent<game::ModuleForMovingThroughSpecifiedPoints>();
  built.animator = body.AddComponent<engine::Animator>();
  // The animator gets its parameters before any set-up runs, so the character's components find
  // them declared from the start.
  built.animator->SetController(CharacterAnimatorController());

  engine::SceneObject& cameraRig = Child(engine, scene, body, "CameraRig");
  built.cameraAnimator = cameraRig.AddComponent<game::CameraAnimator>();
  built.rig = cameraRig.AddComponent<game::RotatingTheObjectWhenTouch>();
  built.shaker = cameraRig.AddComponent<game::CameraShaker>();
  engine::SceneObject& view = Child(engine, scene, cameraRig, "VirtualCamera");
  built.virtualCamera = view.AddComponent<engine::VirtualCamera>();
  built.noise = view.AddComponent<engine::CameraNoise>();
  built.hits = view.AddComponent<game::HitController>();

  built.hands = &Child(engine, scene, cameraRig, "Hands");
  // A local position, relative to the camera rig, so the muzzle, smoke and laser sight below move
  // with the hands.
  built.hands->GetTransform().SetLocalPosition({0.3f, -0.25f, 0.5f});
  built.flash = Child(engine, scene, *built.hands, "Muzzle").AddComponent<engine::ParticleEffect>();
  built.smoke = Child(engine, scene, *built.hands, "Smoke").AddComponent<engine::ParticleEffect>();
  built.laserSight = &Child(engine, scene, *built.hands, "LaserSight");
  built.laserSight->SetActive(false);
  built.cameraAnimator->Hands = built.hands;
  // Added to the character's body only now because its constructor takes the flash, smoke and
  // laser sight, which sit deeper in the tree and had to be made first.
  built.animation = body.AddComponent<WiredAnimationController>(built.flash, built.smoke, built.laserSight);

  game::CharacterController& character = *built.character;
  character.ModuleForMovingThroughSpecifiedPoints = built.follower;
  character.RotationController = built.rig;
  character.AnimationController = built.animation;
  character.CameraAnimator = built.cameraAnimator;

  engine::SceneObject& sound = engine.CreateObjectIn(scene, "Sound");
  // The sources are made before the controller that takes them, each on its own child, so three
  // clips can be held side by side.
  built.music = AddAudioSource(engine, scene, sound, "Music");
  built.shotSound = AddAudioSource(engine, scene, sound, "Shot");
  built.reloadingSound = AddAudioSource(engine, scene, sound, "Reloading");
  built.sound = sound.AddComponent<WiredSoundController>(built.music, built.shotSound, built.reloadingSound);
  return built;
}

}  // namespace testing_support
