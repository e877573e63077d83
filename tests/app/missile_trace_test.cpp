/*
 * Fires the scene's weapon twice and reads the JSON trace back line by line, checking that the
 * event for each missile names its enemy. The tracer writes through one string stream, which the
 * test parses after the shots.
 */
#include <memory>
#include <sstream>
#include <string>

#include <gmock/gmock.h>
#include <gtest/gtest.h>
#include <nlohmann/json.hpp>

#include "app/content_setup.h"
#include "app/game_tracer.h"
#include "app/trace_writer.h"
#include "engine/content/registry.h"
#include "support/enemy_scene.h"

namespace {

// The enemy scene of the weapon tests, traced from before it is built.
class MissileTraceTest : public testing_support::EnemyTest {
 protected:
  MissileTraceTest() { app::RegisterAllContentTypes(registry); }
  void SetUp() override {
    // The tracer is made before the base class builds the scene, so that the building is traced
    // too; TearDown drops it first for the mirrored reason.
    tracer = std::make_unique<app::GameTracer>(writer, Engine(), registry);
    EnemyTest::SetUp();
  }
  void TearDown() override {
    tracer.reset();
    EnemyTest::TearDown();
  }

  engine::content::Registry registry;
  std::ostringstream text;
  app::TraceWriter writer{text};
  std::unique_ptr<app::GameTracer> tracer;
};

TEST_F(MissileTraceTest, EveryMissileIsTracedWithItsEnemy) {
  // Without a cool-down the second Attack can fire straight after the first, with no frames
  // stepped between.
  weapon->CoolDownTime = 0.0f;
  weapon->Attack();
  weapon->Attack();
  std::istringstream in(text.str());
  int missiles = 0;
  for (std::string line; std::getline(in, line);) {
    const nlohmann::json parsed = nlohmann::json::parse(line);
    if (parsed["event"] != "MissileCreated") continue;
    ++missiles;
    EXPECT_EQ(parsed["enemy"], "Enemy") << line;
  }
  // The count keeps a trace without missiles from passing, since the loop would then check
  // nothing.
  EXPECT_EQ(missiles, 2);
}

}  // namespace
