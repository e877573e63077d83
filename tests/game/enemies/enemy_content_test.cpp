/*
 * Loads hand-written scenes through the content library and checks that what is written in JSON
 * reaches the running components. The fixture registers the component types, loads a scene by
 * index while stepping the engine, and looks objects up by name. Scene 0 serves the path fields
 * and a weapon fired by hand; scene 1 lets a brain start with the round, hurt the character and
 * die. The last test skips the scenes and reads a faulty data asset directly.
 */
#include <filesystem>
#include <string>
#include <vector>

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include "engine/animation/animation_registration.h"
#include "engine/audio/audio_clip.h"
#include "engine/audio/audio_registration.h"
#include "engine/audio/audio_source.h"
#include "engine/content/content_library.h"
#include "engine/content/registry.h"
#include "engine/content/scene_library.h"
#include "engine/effects/effects_registration.h"
#include "game/battle/battle_settings.h"
#include "game/battle/path.h"
#include "game/core/custom_objects_container.h"
#include "game/battle/path_system.h"
#include "game/enemies/ai_animation_controller.h"
#include "game/enemies/ai_brain.h"
#include "game/enemies/ai_sound_controller.h"
#include "game/enemies/bullet.h"
#include "game/enemies/range_weapon.h"
#include "game/enemies/weapon.h"
#include "game/game_registration.h"
#include "game/movement/ai_path_point.h"
#include "game/player/character_controller.h"
#include "support/engine_fixture.h"

namespace game {
namespace {

using ::testing::ElementsAre;
using ::testing::Field;
using ::testing::HasSubstr;

// Paths, an enemy with its weapon, animation and sound, and a pool of missiles, authored in a scene file.
class EnemyContentTest : public testing_support::EngineTest {
 protected:
  // The members below are built before this body runs, so library and scenes already refer to the
  // registry while it is still empty. The types have to be in it before a test calls Load.
  EnemyContentTest() {
    engine::RegisterEffectComponents(registry);
    engine::RegisterAnimation(registry);
    engine::RegisterAudio(registry);
    RegisterGameComponents(registry);
  }

  // Steps the engine until the load reports that it is done, then once more, so the tests look at
  // the scene after a further frame. ASSERT_FALSE needs a function returning void, hence no result
  // here.
  void Load(int scene = 0) {
    const auto load = scenes.LoadSceneAsync(scene);
    while (!load->IsDone()) Step();
    ASSERT_FALSE(load->Failed());
    Step();
  }

  // Dereferences both lookups unchecked: the object must exist and carry a T, so a misspelt name
  // crashes instead of failing an expectation.
  template <class T>
  T& Find(const char* object) {
    return *Engine().FindObject(object)->GetComponent<T>();
  }

  // Declaration order matters: library takes registry and scenes takes library, and members are
  // initialised from top to bottom.
  engine::content::Registry registry;
  engine::content::ContentLibrary library{registry, std::filesystem::path(RAILSHOT_TEST_DATA) / "game/enemies"};
  engine::content::SceneLibrary scenes{Engine(), library};
};

TEST_F(EnemyContentTest, AuthoredPathsKeepTheirTagModeAndReopeningRule) {
  Load();
  const PathSystem& system = Find<PathSystem>("PathSystem");
  const Path& walk = Find<Path>("Walk");
  const Path& route = Find<Path>("Route");
  ASSERT_EQ(system.Paths.size(), 2u);
  EXPECT_EQ(walk.PathTag, PathTag::AI);
  EXPECT_EQ(walk.BrainMode, OperatingMode::ReachEndPoint);
  EXPECT_EQ(walk.SpawnMode, SpawnMode::ForbiddenToSpawnAgain);
  EXPECT_TRUE(walk.MovementAtStart);
  EXPECT_FALSE(walk.Open);
  // The authored reference resolves to the very component that is the path's second point, not to
  // an equal copy.
  EXPECT_THAT(walk.ShotPoints, ElementsAre(walk.PathPoints()[1]));
  EXPECT_EQ(walk.SpawnPoint, walk.PathPoints()[0]) << "no spawn point authored: the first point";
  EXPECT_EQ(route.PathTag, PathTag::Player) << "left out: the default";
  EXPECT_EQ(route.SpawnPoint, walk.PathPoints()[0]) << "authored";
  EXPECT_EQ(system.ReturnNumberOfEnemiesOnScene(), 1);
  EXPECT_EQ(system.ReturnPathThatMatches(PathTag::AI, OperatingMode::ReachEndPoint).Get(), nullptr)
      << "the only enemy path is closed";
}

TEST_F(EnemyContentTest, AnAuthoredEnemyFiresThroughItsPoolAndSoundsItsClip) {
  // Weapon and brain tests need a character. Here one is made by hand before the scene loads, with
  // its controller disabled.
  Engine().CreateObject("Character").AddComponent<CharacterController>()->SetEnabled(false);
  Load();
  auto& weapon = Find<RangeWeapon>("Enemy");
  const auto& voice = Find<engine::AudioSource>("Voice");
  const auto& flash = Find<engine::ParticleEffect>("Muzzle");
  EXPECT_EQ(weapon.CoolDownTime, 0.5f);
  EXPECT_EQ(weapon.ShootingAccuracy, 0.0f);
  EXPECT_TRUE(Engine().FindObject("Model") != nullptr) << "the weapon model is shown";
  EXPECT_FLOAT_EQ(voice.Volume(), 0.6f);
  ASSERT_TRUE(voice.clip);
  EXPECT_EQ(voice.clip->File, "sounds/enemy_gunshot.wav");
  EXPECT_FLOAT_EQ(voice.clip->Length, 0.4f);

  std::vector<std::string> missiles;
  weapon.MissileCreated.Subscribe(
      [&](const engine::Ref<engine::SceneObject>& missile) { missiles.push_back(missile->Name()); });
  weapon.Attack();
  // Just past one cool-down of 0.5 s: the first missile is out and a second cool-down has barely
  // begun, so exactly one name is recorded.
  StepSeconds(0.55);
  EXPECT_THAT(missiles, ElementsAre("Missile"));
  EXPECT_TRUE(flash.IsEmitting()) << "the authored Stop runs before the code listeners, which play the flash";
  EXPECT_TRUE(voice.IsPlaying());
  EXPECT_EQ(Engine().FindObject("Missile")->Layer(), 9) << "the enemy's layer, \"AI\"";
}

TEST_F(EnemyContentTest, AnAuthoredBrainWalksShootsAndHurtsThenItsOwnListenerRuns) {
  Load(1);
  auto& brain = Find<AIBrain>("Enemy");
  const auto& flash = Find<engine::ParticleEffect>("Muzzle");
  EXPECT_EQ(brain.Mode, OperatingMode::Freeze);
  // At 100 the hit does not depend on chance, which is what lets the damage count below be exact.
  EXPECT_EQ(brain.ProbabilityOfHittingPlayer, 100);
  EXPECT_EQ(Find<RangeWeapon>("Enemy").Brain.Get(), &brain) << "the weapon found its brain";
  EXPECT_EQ(Find<CustomObjectsContainer>("Body").AIBrain.Get(), &brain);
  EXPECT_EQ(Engine().FindObject("Enemy")->Layer(), 9) << "the brain's first frame puts it on \"AI\"";

  int damage = 0;
  CharacterController::Instance()->PlayerTookDamage.Subscribe([&] { ++damage; });
  // The path is assigned by hand before the round starts. It is the same path whose Open flag is
  // checked after the brain is killed.
  brain.Path = engine::Ref<Path>(&Find<Path>("Walk"));
  BattleSettings::Instance()->RoundHasStarted.Raise();
  StepSeconds(2.0);
  EXPECT_EQ(damage, 1);
  EXPECT_FALSE(flash.IsEmitting()) << "the authored Stop of MadeHitOnThePlayer runs after the flash";

  brain.Killed();
  EXPECT_EQ(BattleSettings::Instance()->Enemies(), 1);
  EXPECT_TRUE(Find<Path>("Walk").Open);
}

TEST_F(EnemyContentTest, AClipWithoutAFileOrALengthIsRefusedNamingBoth) {
  const auto clip = library.LoadDataAsset("data/silent.json");
  // Both faults come from one load, in field order. The size is asserted first because the lines
  // below index the list.
  ASSERT_THAT(clip.errors, ::testing::SizeIs(2));
  EXPECT_EQ(clip.errors[0].field, "File");
  EXPECT_EQ(clip.errors[1].field, "Length");
  EXPECT_THAT(clip.errors[1].message, HasSubstr("longer than 0 seconds"));
}

}  // namespace
}  // namespace game
