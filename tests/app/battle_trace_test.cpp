/*
 * Fires real hits and explosions in a small battle and checks the JSON lines that the tracer
 * writes about them. The tracer writes into a string stream, and Lines parses that text again at
 * each call and picks out events by name, in the order they were written. That order is what the
 * first test is about.
 */
#include <memory>
#include <set>
#include <sstream>
#include <string>
#include <vector>

#include <gmock/gmock.h>
#include <gtest/gtest.h>
#include <nlohmann/json.hpp>

#include "app/content_setup.h"
#include "app/game_tracer.h"
#include "app/trace_writer.h"
#include "engine/content/registry.h"
#include "game/battle/gameplay_event_system.h"
#include "game/enemies/barrel.h"
#include "support/battle_scene.h"

namespace {

using ::testing::ElementsAre;

// The battle of the hit and spawner tests, traced from before it is built: one enemy on "Path" at the origin, a
// goal of one kill, and a barrel at Level/Barrels/Barrel 2.
class BattleTraceTest : public testing_support::BattleTest {
 protected:
  // The types are registered in the constructor because SetUp hands the registry to the tracer as
  // its first step.
  BattleTraceTest() { app::RegisterAllContentTypes(registry); }
  void SetUp() override {
    // The tracer has to exist before the base class builds the battle, or the events of the
    // building would be missing from the trace.
    tracer = std::make_unique<app::GameTracer>(writer, Engine(), registry);
    BattleTest::SetUp();
    AddPath("Path", {0, 0, 0});
    {
      engine::Engine::ConstructionScope scope(Engine());
      auto* goals = Engine().CreateObject("Goals").AddComponent<game::GameplayEventSystem>();
      goals->EventList.emplace_back().NumberOfRequiredKills = 1;
    }
    engine::SceneObject& level = Engine().CreateObject("Level");
    engine::SceneObject& group = Engine().CreateObject("Barrels", &level.GetTransform());
    engine::SceneObject& barrel = Engine().CreateObject("Barrel 2", &group.GetTransform());
    barrel.GetTransform().SetPosition({20, 0, 0});
    barrel.AddComponent<game::DestroyCountdown>()->CountDownTime = 5.0f;
    this->barrel = barrel.AddComponent<game::Barrel>();
    this->barrel->ObjectsCheckZone = &barrel.GetTransform();
    // The spawner is added last, when the path, the goal and the barrel are in place, and the
    // steps after it let the enemy appear before a test begins.
    AddSpawner();
    Step(3);
  }
  void TearDown() override {
    // The tracer was given the engine, so it is released before the base class takes the battle
    // down.
    tracer.reset();
    BattleTest::TearDown();
  }

  // The lines of these events, without the key "event".
  std::vector<nlohmann::json> Lines(const std::set<std::string>& events) {
    std::vector<nlohmann::json> lines;
    std::istringstream in(text.str());
    for (std::string line; std::getline(in, line);) {
      nlohmann::json parsed = nlohmann::json::parse(line);
      // The parsed line is kept whole, so a test can still read its event name to check the order.
      if (events.contains(parsed["event"].get<std::string>())) lines.push_back(parsed);
    }
    return lines;
  }

  engine::content::Registry registry;
  std::ostringstream text;
  // The writer holds on to the stream and the tracer uses the writer and the registry, so the
  // declaration order matters: members are destroyed in reverse, users first.
  app::TraceWriter writer{text};
  std::unique_ptr<app::GameTracer> tracer;
  game::Barrel* barrel = nullptr;
};

TEST_F(BattleTraceTest, APlacementAHeadShotAGoalAndABlastAreTracedInCausalOrder) {
  Aim(0, 2);
  ASSERT_TRUE(hits->CheckBulletHitsTarget());
  std::vector<std::string> order;
  for (const nlohmann::json& line : Lines({"Spawn", "NumberHeadshotsHasChanged", "Label", "EnemyWasKilled",
                                           "RequiredConditionForTriggeringThisEventHasBeenReached", "HitTarget"})) {
    order.push_back(line["event"]);
  }
  // The consequences of the shot, up to the reached goal, are written before HitTarget itself, so
  // a reader of the trace must not expect the hit to come first.
  EXPECT_THAT(order, ElementsAre("Spawn", "NumberHeadshotsHasChanged", "Label", "EnemyWasKilled",
                                 "RequiredConditionForTriggeringThisEventHasBeenReached", "HitTarget"));
  const auto spawn = Lines({"Spawn"});
  ASSERT_EQ(spawn.size(), 1u);
  EXPECT_EQ(spawn[0]["path"], "Path");
  EXPECT_EQ(spawn[0]["enemy"], "Freezer");
  EXPECT_EQ(spawn[0]["id"], 1);
  const auto hit = Lines({"HitTarget"});
  ASSERT_EQ(hit.size(), 1u);
  EXPECT_EQ(hit[0]["enemy"], "Freezer");
  EXPECT_EQ(hit[0]["id"], 1);
  EXPECT_EQ(hit[0]["part"], "head");
  // The goal is given by its position counted from 0, unlike the enemy's id, which is 1 for the
  // first one.
  EXPECT_EQ(Lines({"RequiredConditionForTriggeringThisEventHasBeenReached"})[0]["goal"], 0);
}

TEST_F(BattleTraceTest, ABarrelIsTracedByItsObjectPathOncePerExplosion) {
  // The second call must add no line, and the full path tells this barrel from others with the
  // same name elsewhere.
  barrel->Explode();
  barrel->Explode();
  const auto explosions = Lines({"Explode"});
  ASSERT_EQ(explosions.size(), 1u);
  EXPECT_EQ(explosions[0]["barrel"], "Level/Barrels/Barrel 2");
}

}  // namespace
