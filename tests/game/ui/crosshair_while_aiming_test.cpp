/*
 * Checks when the crosshair object is active while a character is touched, barred from shooting or
 * destroyed. SetUp creates the crosshair and its component before a test builds the level, so the
 * component has to pick up a character that appears later. Tests then use Press, Release and Touch
 * and read the crosshair's own active flag through Shown.
 */
#include "game/ui/crosshair_while_aiming.h"

#include <gtest/gtest.h>

#include "game/player/character_controller.h"
#include "support/character_scene.h"

namespace {

// The crosshair beside the interface, following the character of the level that is loaded.
class CrosshairWhileAimingTest : public testing_support::CharacterTest {
 protected:
  void SetUp() override {
    crosshair = &Engine().CreateObject("Crosshair");
    engine::SceneObject& holder = Engine().CreateObject("Interface");
    holder.AddComponent<game::CrosshairWhileAiming>()->Crosshair = crosshair;
  }

  bool Shown() const { return crosshair->ActiveSelf(); }

  engine::SceneObject* crosshair = nullptr;
};

TEST_F(CrosshairWhileAimingTest, ShowsFromTheTouchThatAimsUntilTheFingerLifts) {
  BuildAtShootingPosition();
  EXPECT_FALSE(Shown()) << "hidden before any aim";

  Press();
  EXPECT_TRUE(Shown());
  StepSeconds(1.2);
  EXPECT_TRUE(Shown()) << "held while aiming";
  Release();
  EXPECT_FALSE(Shown()) << "the shot puts it away";

  Touch(0.3);
  EXPECT_FALSE(Shown()) << "a touch lifted before the aiming time is over ends the aim too";
}

TEST_F(CrosshairWhileAimingTest, StaysHiddenForTouchesThatDoNotAim) {
  // Build, unlike BuildAtShootingPosition, leaves the round unstarted, so the first touch is spent
  // on starting it.
  Build();
  Press();
  EXPECT_FALSE(Shown()) << "the first touch starts the round and the walk, it does not aim";
  Release();
  Press();
  EXPECT_FALSE(Shown()) << "no aiming while walking";
  Release();
}

TEST_F(CrosshairWhileAimingTest, HidesWhenTheCharacterMayNoLongerShoot) {
  BuildAtShootingPosition();
  Press();
  ASSERT_TRUE(Shown());
  // Its lifting finger will raise nothing now, so the crosshair must not wait for it.
  Character().SetPossibilityShot(false);
  EXPECT_FALSE(Shown());
  Release();
  EXPECT_FALSE(Shown());
}

TEST_F(CrosshairWhileAimingTest, HidesWhenTheCharacterGoesWhileAiming) {
  BuildAtShootingPosition();
  Press();
  ASSERT_TRUE(Shown());
  Engine().Destroy(Character().Owner());
  // Lets the destruction take effect and the component notice it, as no lifting finger has ended
  // the aim.
  Step(2);
  EXPECT_FALSE(Shown());
  // The finger lifts with no character left to receive it.
  Release();
}

}  // namespace
