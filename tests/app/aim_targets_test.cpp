/*
 * Checks how a target written in an input script becomes a scene object, and how far the aim must
 * then move to reach it. The fixture builds a small scene and a list of enemy placements; Find
 * sends text through the real script parser and then through FindAimTarget, so the target syntax
 * is tested together with the lookup. The last test skips the lookup and hands objects straight to
 * AimStepTowards.
 */
#include "app/aim_targets.h"

#include <gtest/gtest.h>

#include "engine/physics/box_collider.h"
#include "engine/render/camera.h"
#include "game/core/enemy_placements.h"
#include "support/engine_fixture.h"

namespace {

class AimTargetsTest : public testing_support::EngineTest {
 protected:
  AimTargetsTest() {
    engine::SceneObject& level = Engine().CreateObject("Level");
    sign_ = &Engine().CreateObject("Sign", &level.GetTransform());
    engine::SceneObject& hidden = Engine().CreateObject("Hidden", &level.GetTransform());
    hidden.SetActive(false);
    enemy_ = &Engine().CreateObject("Soldier");
    Engine().CreateObject("Body", &enemy_->GetTransform());
    head_ = &Engine().CreateObject("Head", &enemy_->GetTransform());
    // Two root objects share the name Soldier, and the one without parts is recorded first.
    // Placements count from 1, so enemy_ is @2, and a lookup that went by name or took the first
    // placement would miss its Head.
    placements_.Record(engine::Ref(&Engine().CreateObject("Soldier")));
    placements_.Record(engine::Ref(enemy_));
  }

  app::ScriptPlayer::AimTarget Find(const char* line) {
    // The prefix makes the target a complete script line, so the parser sees it just as it would
    // in a script file.
    auto parsed = app::ParseInputScript(std::string("0 aim 1 ") + line);
    EXPECT_TRUE(parsed.Ok()) << parsed.error;
    return app::FindAimTarget(Engine(), placements_, parsed.actions.at(0).target);
  }

  game::EnemyPlacements placements_;
  engine::SceneObject* sign_ = nullptr;
  engine::SceneObject* enemy_ = nullptr;
  engine::SceneObject* head_ = nullptr;
};

TEST_F(AimTargetsTest, ATargetIsAnActiveObjectAtAPathOrAnEnemyPlacementOrOneOfItsParts) {
  EXPECT_EQ(Find("Level/Sign").object.Get(), sign_);
  EXPECT_EQ(Find("@2").object.Get(), enemy_);
  EXPECT_EQ(Find("@2/Head").object.Get(), head_);
}

TEST_F(AimTargetsTest, AnUnknownOrInactiveTargetIsNamedInItsProblem) {
  head_->SetActive(false);
  struct Case {
    const char* target;
    const char* problem;
  };
  // Paths start at a root object, so Sign alone fails although Level/Sign exists. After @2 the
  // path starts below the enemy, so the enemy's own name is not one of its parts. The @2/Head row
  // relies on the head having been switched off above.
  const Case cases[] = {
      {"Level/Nothing", "no object 'Level/Nothing'"},
      {"Level/Hidden", "object 'Level/Hidden' is not active"},
      {"Sign", "no object 'Sign'"},
      {"@17", "no enemy placement @17"},
      {"@17/Head", "no enemy placement @17"},
      {"@2/Arm", "enemy placement @2 has no object 'Arm'"},
      {"@2/Head", "object 'Head' of enemy placement @2 is not active"},
      {"@2/Soldier", "enemy placement @2 has no object 'Soldier'"},
  };
  for (const Case& c : cases) {
    const auto found = Find(c.target);
    EXPECT_FALSE(found.object.Exists()) << c.target;
    EXPECT_EQ(found.problem, c.problem) << c.target;
  }
  enemy_->SetActive(false);
  EXPECT_EQ(Find("@2").problem, "enemy placement @2 is not active");
  // Recording an object again gives it a new number and retires the old one, so a script cannot
  // reach it through @2 any more.
  placements_.Record(engine::Ref(enemy_));
  EXPECT_EQ(Find("@2").problem, "no enemy placement @2") << "placed again, it is placement 3";
}

TEST_F(AimTargetsTest, TheStepGoesFromTheShotRayToTheCentreOfTheTargetsCollider) {
  EXPECT_EQ(app::AimStepTowards(*sign_), glm::vec2(0.0f)) << "no main camera yet";
  engine::SceneObject& view = Engine().CreateObject("View");
  view.SetTag("MainCamera");
  view.AddComponent<engine::Camera>()->fieldOfView = 60.0f;  // looks along +z from the origin
  // One unit right and (through the collider's centre) one up, ten ahead: 1 / (10 tan 30°) of the half height,
  // 540 px, up; the same distance right.
  sign_->GetTransform().SetPosition({1.0f, 0.0f, 10.0f});
  sign_->AddComponent<engine::BoxCollider>()->SetCenter({0.0f, 1.0f, 0.0f});
  const glm::vec2 step = app::AimStepTowards(*sign_);
  EXPECT_NEAR(step.x, 93.53f, 0.01f);
  EXPECT_NEAR(step.y, 93.53f, 0.01f);
  // Without a collider the object's own position counts; behind the camera the step still turns towards it.
  head_->GetTransform().SetPosition({1.0f, 0.0f, 10.0f});
  EXPECT_NEAR(app::AimStepTowards(*head_).y, 0.0f, 1e-3f);
  EXPECT_GT(app::AimStepTowards(*head_).x, 90.0f);
  // Dividing by the depth alone would give 1 / -10 and turn the step to the left, so the sign is
  // checked for a point behind the camera.
  head_->GetTransform().SetPosition({1.0f, 0.0f, -10.0f});
  EXPECT_GT(app::AimStepTowards(*head_).x, 0.0f) << "to the right, where it is";
}

}  // namespace
