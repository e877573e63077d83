#pragma once

#include <cstdint>
#include <memory>
#include <vector>

#include <glm/vec3.hpp>

#include "engine/animation/animator.h"
#include "engine/animation/animator_controller.h"
#include "engine/audio/audio_clip.h"
#include "engine/audio/audio_source.h"
#include "engine/effects/particle_effect.h"
#include "engine/runtime/engine.h"
#include "engine/scene/scene_object.h"
#include "game/core/destroy_countdown.h"
#include "game/core/pool.h"
#include "game/core/pool_manager.h"
#include "game/enemies/ai_animation_controller.h"
#include "game/enemies/ai_sound_controller.h"
#include "game/enemies/bullet.h"
#include "game/enemies/range_weapon.h"
#include "game/enemies/weapon.h"
#include "game/player/character_controller.h"
#include "support/code_template.h"
#include "support/quiet_engine_test.h"

namespace testing_support {

// The enemy's five animation parameters, in a single state.
inline std::shared_ptr<const engine::AnimatorController> EnemyAnimatorController() {
  auto controller = std::make_shared<engine::AnimatorController>();
  controller->Floats = {{"Horizontal"}, {"Aim"}, {"GunType"}};
  controller->Bools = {{"Shooting", true}, {"Dead"}};
  engine::AnimatorState standing;
  standing.Name = "Standing";
  controller->States = {standing};
  controller->Link();
  return controller;
}

// One enemy with everything its weapon, animation and sound use, a pool of missiles and the character they aim at:
//
//   Character        a CharacterController that never starts: a position to aim at
//   Pools            PoolManager and a pool of two "Missile"s (Bullet, countdown of 2 s)
//   Enemy            on layer 9: Animator with the enemy's five parameters, AIAnimationController,
//   |                AISoundController, RangeWeapon (cool-down 1 s, accuracy 0)
//   +- Gun           Weapon
//   |  +- Muzzle     at (0, 1, 0): the flash
//   |  +- Model      hidden until the weapon's first frame
//   +- Voice         the gunshot, half a second long
class EnemyTest : public QuietEngineTest {
 protected:
  static constexpr glm::vec3 kPlayer{0.0f, 1.0f, 30.0f};
  static constexpr int kEnemyLayer = 9;

  // In SetUp, so that a fixture built on this one can prepare the engine first.
  void SetUp() override {
    engine::SceneObject& body = Engine().CreateObject("Character");
    body.GetTransform().SetPosition(kPlayer);
    body.AddComponent<game::CharacterController>()->SetEnabled(false);
    {
      engine::Engine::ConstructionScope scope(Engine());
      engine::SceneObject& pools = Engine().CreateObject("Pools");
      pool = pools.AddComponent<game::Pool>();
      pool->Template = missileTemplate;
      pool->CountToAllocateInStart = 2;
      pools.AddComponent<game::PoolManager>();
      BuildEnemy();
    }
    Step();
  }

  engine::SceneObject& Child(engine::SceneObject& parent, const char* name) {
    return Engine().CreateObject(name, &parent.GetTransform());
  }

  void BuildEnemy() {
    enemy = &Engine().CreateObject("Enemy");
    enemy->SetLayer(kEnemyLayer);
    animator = enemy->AddComponent<engine::Animator>();
    animator->SetController(EnemyAnimatorController());
    animation = enemy->AddComponent<game::AIAnimationController>();
    sound = enemy->AddComponent<game::AISoundController>();
    weapon = enemy->AddComponent<game::RangeWeapon>();
    weapon->ShootingAccuracy = 0.0f;
    weapon->MissileTemplate = missileTemplate;

    engine::SceneObject& gun = Child(*enemy, "Gun");
    model = gun.AddComponent<game::Weapon>();
    engine::SceneObject& muzzle = Child(gun, "Muzzle");
    muzzle.GetTransform().SetLocalPosition({0.0f, 1.0f, 0.0f});
    flash = muzzle.AddComponent<engine::ParticleEffect>();
    engine::SceneObject& shape = Child(gun, "Model");
    shape.SetActive(false);
    model->BulletDeparturePoint = &muzzle;
    model->WeaponEffect = flash;
    model->WeaponTemplate = &shape;

    voice = Child(*enemy, "Voice").AddComponent<engine::AudioSource>();
    voice->clip = gunshot;
    sound->Shot = voice;
    AddToEnemy();
  }

  // Runs at the end of BuildEnemy, before any step of the enemy's components: a fixture adds its own parts here.
  virtual void AddToEnemy() {}

  // Records every missile the weapon announces, with the frame and the game time it came in.
  void RecordMissiles() {
    weapon->MissileCreated.Subscribe([this](const engine::Ref<engine::SceneObject>& missile) {
      missiles.push_back(missile);
      frames.push_back(Engine().Clock().frame);
      times.push_back(Engine().Clock().gameTime);
    });
  }

  std::shared_ptr<CodeTemplate> missileTemplate =
      std::make_shared<CodeTemplate>("Missile", [](engine::SceneObject& root) {
        root.AddComponent<game::Bullet>();
        root.AddComponent<game::DestroyCountdown>()->CountDownTime = 2.0f;
      });
  std::shared_ptr<const engine::AudioClip> gunshot =
      std::make_shared<const engine::AudioClip>(engine::AudioClip{"sounds/enemy_gunshot.wav", 0.5f});

  game::Pool* pool = nullptr;
  engine::SceneObject* enemy = nullptr;
  engine::Animator* animator = nullptr;
  game::AIAnimationController* animation = nullptr;
  game::AISoundController* sound = nullptr;
  game::RangeWeapon* weapon = nullptr;
  game::Weapon* model = nullptr;
  engine::ParticleEffect* flash = nullptr;
  engine::AudioSource* voice = nullptr;

  std::vector<engine::Ref<engine::SceneObject>> missiles;
  std::vector<std::uint64_t> frames;
  std::vector<double> times;
};

}  // namespace testing_support
