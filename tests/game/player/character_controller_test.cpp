/*
 * Tests the character controller inside a built level: what it raises, in which order, and how the
 * GUI, the round, the camera and the route follower answer. Journal records the raises through
 * event taps, and Listen attaches it after the level is built, so the events of the set-up stay
 * out. Control runs from the first touch to the round's start and the walk, from a stop point to
 * the permission to shoot, and from a touch held for a second to a spent bullet. Damage, the pause
 * after a kill and the end of a won round follow.
 */
#include "game/player/character_controller.h"

#include <algorithm>
#include <memory>
#include <ostream>
#include <string>
#include <string_view>
#include <typeinfo>
#include <utility>
#include <vector>

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include "engine/runtime/engine.h"
#include "engine/scene/event_observation.h"
#include "engine/services/settings_store.h"
#include "support/character_scene.h"

namespace game {
namespace {

using ::testing::ElementsAre;
using ::testing::IsEmpty;
using Mode = CharacterControllerBehaviour::ControllerModeEnum;

std::string NameOf(TouchStage stage) {
  switch (stage) {
    case TouchStage::Began:
      return "Began";
    case TouchStage::Moved:
      return "Moved";
    case TouchStage::Stationary:
      return "Stationary";
    case TouchStage::Ended:
      return "Ended";
    case TouchStage::Canceled:
      return "Canceled";
  }
  // Reached only with a value outside the enumerators. The switch has no default, so a compiler
  // can warn about a stage added later.
  return "?";
}

// What the character's and the round's events said, in causal order: each raise is noted before any listener of
// it runs, as the trace notes it. A held finger's Stationary stages are left out.
class Journal : public engine::EventObserver {
 public:
  void Tap(engine::ObservableEvent& event, const engine::Component& source, std::string_view name) {
    taps_.push_back(std::make_unique<engine::EventTap>(event, source, "", name, *this));
  }
  std::vector<std::string> Take() { return std::exchange(entries_, {}); }

  void OnRaise(const engine::ObservedRaise& raise) override {
    // The entry is the event's name, with the value added for the four types known here; another
    // payload, or none, leaves the name alone.
    std::string entry(raise.event);
    if (raise.type == typeid(bool)) entry += raise.ValueAs<bool>() ? " true" : " false";
    if (raise.type == typeid(int)) entry += " " + std::to_string(raise.ValueAs<int>());
    if (raise.type == typeid(Mode)) entry += raise.ValueAs<Mode>() == Mode::Moving ? " Moving" : " OnShootingPosition";
    if (raise.type == typeid(TouchStage)) {
      // Leaves before the entry is stored, or a held finger would fill the journal.
      if (raise.ValueAs<TouchStage>() == TouchStage::Stationary) return;
      entry += " " + NameOf(raise.ValueAs<TouchStage>());
    }
    entries_.push_back(entry);
  }

 private:
  std::vector<std::unique_ptr<engine::EventTap>> taps_;
  std::vector<std::string> entries_;
};

class CharacterControllerTest : public testing_support::CharacterTest {
 protected:
  // Call after the level is built, as it needs the level's objects.
  void Listen() {
    journal.Tap(Character().MakeShotFromWeapon, Character(), "MakeShotFromWeapon");
    journal.Tap(Character().BulletLoss, Character(), "BulletLoss");
    journal.Tap(Character().PossibilityShotHasChanged, Character(), "PossibilityShotHasChanged");
    journal.Tap(Character().ControllerModeHasChanged, Character(), "ControllerModeHasChanged");
    journal.Tap(Character().NumberOfLivesHasChanged, Character(), "NumberOfLivesHasChanged");
    journal.Tap(Character().DeathOccurred, Character(), "DeathOccurred");
    journal.Tap(level.follower->StartMoving, *level.follower, "StartMoving");
    journal.Tap(Battle().RoundHasStarted, Battle(), "RoundHasStarted");
    journal.Tap(Battle().RoundFailed, Battle(), "RoundFailed");
  }

  std::vector<std::string> TakeEvents() { return journal.Take(); }

  // As a member of the derived fixture it is destroyed, with its taps, before the base fixture's
  // members.
  Journal journal;
};

TEST_F(CharacterControllerTest, TheSetUpFillsTheMagazineAndWaitsForTheRoundWithoutShooting) {
  Build();
  EXPECT_EQ(Character().Lives(), 3);
  EXPECT_EQ(Character().Bullets(), 6);
  EXPECT_EQ(Gui().InformationAboutNumberOfBullets->GetText(), "6");
  EXPECT_FALSE(Character().PossibilityShot());
  EXPECT_FALSE(level.rig->IsActive);
  EXPECT_EQ(Gui().CharacterController.Get(), &Character());
  EXPECT_EQ(Gui().NumberOfCompletedLevels->GetText(), "1") << "the default the GUI's set-up wrote";
  EXPECT_FLOAT_EQ(level.noise->AmplitudeGain, 0.1f) << "the idle sway";

  Gui().AutosightSettingsHaveChanged.Raise(0);
  Gui().SensitivityHasChanged.Raise(0.4f);
  EXPECT_FALSE(level.rig->AutoaimMode);
  EXPECT_FLOAT_EQ(level.rig->Sensitivity, 0.4f);
  Gui().AutosightSettingsHaveChanged.Raise(2);
  EXPECT_TRUE(level.rig->AutoaimMode) << "any setting but 0 is on";

  Battle().SetHeadshots(2);
  Battle().SetSpentBullets(7.0f);
  EXPECT_EQ(Gui().TextCountHeadshots->GetText(), "2");
  EXPECT_EQ(Gui().TextCountSpentBullets->GetText(), "7");
}

TEST_F(CharacterControllerTest, TheFirstTouchStartsTheRoundAndTheWalkButNeverFires) {
  // Twenty units at speed 2 take ten seconds, so the walk is still on when the touch ends.
  Build({testing_support::AddPathPoint(Engine(), "Far", {0, 0, 20}, 2.0f, true)});
  Listen();

  // Longer than the aiming time, so the missing shot cannot be put down to an early release.
  Touch(1.5);

  // The permission is given as the round starts and taken back when the mode turns to Moving,
  // before the follower sets out. No MakeShotFromWeapon appears, although the touch was both begun
  // and ended.
  EXPECT_THAT(TakeEvents(),
              ElementsAre("RoundHasStarted", "PossibilityShotHasChanged true", "ControllerModeHasChanged Moving",
                          "PossibilityShotHasChanged false", "StartMoving"));
  EXPECT_TRUE(level.follower->IsStarting);
  EXPECT_TRUE(level.rig->IsActive);
  EXPECT_FLOAT_EQ(level.noise->AmplitudeGain, 0.5f) << "the walking shake";
  EXPECT_FLOAT_EQ(level.noise->FrequencyGain, 10.0f);
  EXPECT_EQ(Character().Bullets(), 6);
  EXPECT_EQ(Battle().SpentBullets(), 0.0f);
}

TEST_F(CharacterControllerTest, AtAStopPointTheArrivalListenerPutsTheCharacterIntoItsShootingMode) {
  BuildAtShootingPosition();
  EXPECT_EQ(Character().ControllerMode(), Mode::OnShootingPosition);
  EXPECT_FALSE(level.follower->IsStarting);
  EXPECT_TRUE(Character().PossibilityShot());
  EXPECT_FLOAT_EQ(level.noise->AmplitudeGain, 0.1f) << "back to the idle sway";
  EXPECT_FLOAT_EQ(level.noise->FrequencyGain, 1.0f);
}

TEST_F(CharacterControllerTest, AListenerOnTheFollowersStoppedAtPointIsRefusedThePermission) {
  const engine::Ref<AIPathPoint> stop = testing_support::AddPathPoint(Engine(), "Stop", {0, 0, 0.5f}, 5.0f, true);
  Build({stop});
  // The follower raises StoppedAtPoint while IsStarting is still on, and the point's own
  // ReachingPoint after it is off. A listener on the latter therefore gets the permission and one
  // on the former does not, while the mode changes in both cases.
  level.follower->StoppedAtPoint.Subscribe(
      [this](const engine::Ref<AIPathPoint>&) { Character().SetControllerModeOnShootingPosition(); });
  Tap();
  StepSeconds(0.5);
  EXPECT_EQ(Character().ControllerMode(), Mode::OnShootingPosition);
  EXPECT_FALSE(Character().PossibilityShot()) << "the follower was still running when it asked";
}

// A touch of a given length and the bullets expected after it, out of a magazine of six.
struct HoldCase {
  const char* name;
  double seconds;
  int bulletsLeft;
};

void PrintTo(const HoldCase& c, std::ostream* out) { *out << c.name; }

class CharacterHoldTest : public CharacterControllerTest, public ::testing::WithParamInterface<HoldCase> {};

TEST_P(CharacterHoldTest, OnlyATouchHeldForTheAimingTimeFires) {
  BuildAtShootingPosition();
  Listen();
  const bool fires = GetParam().bulletsLeft < 6;

  Touch(GetParam().seconds);

  // Both stages are raised for a short touch too; BulletLoss after the release is what marks a
  // shot.
  std::vector<std::string> expected = {"MakeShotFromWeapon Began", "MakeShotFromWeapon Ended"};
  if (fires) expected.push_back("BulletLoss");
  EXPECT_EQ(TakeEvents(), expected);
  EXPECT_EQ(Character().Bullets(), GetParam().bulletsLeft);
  EXPECT_EQ(Gui().InformationAboutNumberOfBullets->GetText(), std::to_string(GetParam().bulletsLeft));
  EXPECT_EQ(Battle().SpentBullets(), fires ? 1.0f : 0.0f);
  EXPECT_EQ(Gui().TextCountSpentBullets->GetText(), fires ? "1" : "");
  EXPECT_TRUE(Character().PossibilityShot()) << "the magazine is not empty";
}

// The lengths lie around the limit of one second, which itself already counts as long enough.
INSTANTIATE_TEST_SUITE_P(Holds, CharacterHoldTest,
                         ::testing::Values(HoldCase{"ReleasedAfterNineTenths", 0.9, 6},
                                           HoldCase{"HeldOneSecond", 1.0, 5}, HoldCase{"HeldTwoSeconds", 2.0, 5}),
                         [](const ::testing::TestParamInfo<HoldCase>& info) { return info.param.name; });

TEST_F(CharacterControllerTest, ASecondTouchRestartsTheAimingTimer) {
  BuildAtShootingPosition();
  Touch(0.3);
  StepSeconds(0.3 - 1.0 / 60);
  Press();  // 0.6 s after the first touch began

  // Now 1.05 s after the first touch began and 0.45 s after the second. The next steps bring the
  // second's age to 0.95 and 1.05 s, on either side of its limit.
  StepSeconds(0.45);
  EXPECT_FALSE(Character().ShotDelayIsPassed) << "the first touch's second is over, but its timer was stopped";
  StepSeconds(0.5);
  EXPECT_FALSE(Character().ShotDelayIsPassed);
  StepSeconds(0.1);
  EXPECT_TRUE(Character().ShotDelayIsPassed) << "a second after the second touch began";
}

TEST_F(CharacterControllerTest, TouchesWhileWalkingOrOffTheGameplayLayerDoNothing) {
  Build({testing_support::AddPathPoint(Engine(), "Far", {0, 0, 20}, 2.0f, true)});
  Tap();
  Listen();
  Touch(1.5);
  EXPECT_THAT(TakeEvents(), IsEmpty()) << "walking";

  // AssignPossibilityShot is used because SetPossibilityShot(true) is refused while walking; with
  // the permission given, its absence cannot explain the silence below.
  Character().AssignPossibilityShot(true);
  Gui().SetCurrentActiveUILayer(GuiControllerExtension::UILayers::SettingsLayer);
  // Throws away whatever the two calls above raised, so the next look sees the touch alone.
  TakeEvents();
  Touch(1.5);
  EXPECT_THAT(TakeEvents(), IsEmpty()) << "on the settings layer";
}

TEST_F(CharacterControllerTest, ATouchThatBeganWhileWalkingFiresNothingWhenReleasedAtTheStop) {
  // Half a unit at speed 0.5 is a walk of one second, so a touch of 1.5 s begun just after the
  // start spans the arrival.
  const engine::Ref<AIPathPoint> stop = testing_support::AddPathPoint(Engine(), "Stop", {0, 0, 0.5f}, 0.5f, true);
  Build({stop});
  stop->ReachingPoint.Subscribe(&Character(), &CharacterControllerBehaviour::SetControllerModeOnShootingPosition);
  Tap();
  Listen();
  Press();
  StepSeconds(1.5);
  ASSERT_TRUE(Character().PossibilityShot()) << "arrived while the finger is down";
  Release();
  // Ended comes without a Began and no BulletLoss follows, although the finger was down for longer
  // than the aiming time.
  EXPECT_THAT(TakeEvents(), ElementsAre("ControllerModeHasChanged OnShootingPosition", "PossibilityShotHasChanged true",
                                        "MakeShotFromWeapon Ended"));
  EXPECT_EQ(Character().Bullets(), 6);
}

TEST_F(CharacterControllerTest, SetPossibilityShotWhileWalkingRefusesTrueAndAppliesFalse) {
  Build({testing_support::AddPathPoint(Engine(), "Far", {0, 0, 20}, 2.0f, true)});
  Tap();
  Listen();

  Character().SetPossibilityShot(true);
  EXPECT_THAT(TakeEvents(), IsEmpty());
  EXPECT_FALSE(Character().PossibilityShot());

  // The permission is off already, yet setting it to false raises the event again.
  Character().SetPossibilityShot(false);
  EXPECT_THAT(TakeEvents(), ElementsAre("PossibilityShotHasChanged false"));
}

TEST_F(CharacterControllerTest, AssigningTheControllerModeItsOwnValueRunsItsReactionAgain) {
  BuildAtShootingPosition();
  Listen();
  // Moves the gains away from their idle values, so that the repeated reaction is seen to write
  // them back.
  level.shaker->ShakeCamera(0.3f, 3.0f);

  Character().SetControllerModeOnShootingPosition();

  EXPECT_THAT(TakeEvents(),
              ElementsAre("ControllerModeHasChanged OnShootingPosition", "PossibilityShotHasChanged true"));
  EXPECT_FLOAT_EQ(level.noise->AmplitudeGain, 0.1f);
  EXPECT_FLOAT_EQ(level.noise->FrequencyGain, 1.0f);
}

TEST_F(CharacterControllerTest, TheThirdHitFailsTheRoundThenFlashesThenReportsTheDeath) {
  BuildAtShootingPosition();
  // Two hits leave one of three lives. The half second that follows outlasts their flashes of 0.35
  // s, so no tween of theirs ends during the count below.
  Character().TakeDamage();
  Character().TakeDamage();
  StepSeconds(0.5);
  Listen();
  // The flash is a sequence and a tween of the overlay's alpha, both made when it starts; between the failure's
  // reactions and the death report nothing else makes or ends one.
  auto liveTweens = [this] { return static_cast<int>(Engine().Tweens().ActiveCount()); };
  int tweensAfterTheFailure = 0;
  Character().NumberOfLivesHasChanged.Subscribe([&](int) { tweensAfterTheFailure = liveTweens(); });
  bool flashStartedBeforeTheDeath = false;
  // The count is compared with one taken during the same hit, not with a fixed total, so tweens
  // already running in the level do not matter.
  Character().DeathOccurred.Subscribe([&] { flashStartedBeforeTheDeath = liveTweens() == tweensAfterTheFailure + 2; });

  Character().TakeDamage();

  EXPECT_THAT(TakeEvents(), ElementsAre("NumberOfLivesHasChanged 0", "RoundFailed", "PossibilityShotHasChanged false",
                                        "DeathOccurred"));
  EXPECT_TRUE(flashStartedBeforeTheDeath);
  EXPECT_EQ(Battle().BattleStatus, BattleStatus::Defeat);
  EXPECT_FALSE(level.rig->IsActive);
  EXPECT_TRUE(Gui().FinishPanel->ActiveSelf());
  EXPECT_EQ(Gui().LevelStatus->GetText(), "Defeat");

  // Up to 0.4 in a quarter second, back to transparent in a tenth.
  std::vector<float> alphas;
  // Thirty frames are half a second, past the flash's 0.35 s. The rise of a quarter second puts
  // the peak near index 15, with one frame of tolerance.
  for (int frame = 0; frame < 30; ++frame) {
    Step();
    alphas.push_back(Gui().RednessScreen->color.a);
  }
  const auto peak = std::max_element(alphas.begin(), alphas.end());
  EXPECT_NEAR(*peak, 0.4f, 1e-5f);
  EXPECT_NEAR(peak - alphas.begin(), 15, 1);
  EXPECT_EQ(alphas.back(), 0.0f);
  EXPECT_EQ(Gui().RednessScreen->color.r, 1.0f) << "only the alpha is animated";
}

TEST_F(CharacterControllerTest, AFourthHitGoesBelowZeroAndRaisesAgain) {
  BuildAtShootingPosition();
  std::vector<int> lives;
  Character().NumberOfLivesHasChanged.Subscribe([&](int value) { lives.push_back(value); });
  for (int hit = 0; hit < 4; ++hit) Character().TakeDamage();
  // Starting from three, the count has no floor, so a listener must expect a negative number.
  EXPECT_THAT(lives, ElementsAre(2, 1, 0, -1));
}

TEST_F(CharacterControllerTest, ThePermissionComesBackAfterAKillOnlyOnTheGameplayLayer) {
  BuildAtShootingPosition();
  Character().TimeoutForReturningControlToPlayer();
  EXPECT_FALSE(Character().PossibilityShot());
  StepSeconds(2.0 + 1.0 / 60);
  EXPECT_TRUE(Character().PossibilityShot()) << "after the authored two seconds";

  Character().ReturnAbilityToShootWithTimeout(0.5f);
  // Taken away after the pause has begun, so a permission seen later could come only from the
  // pause's end.
  Character().AssignPossibilityShot(false);
  Gui().SetCurrentActiveUILayer(GuiControllerExtension::UILayers::SettingsLayer);
  StepSeconds(0.6);
  EXPECT_FALSE(Character().PossibilityShot()) << "the settings layer was open when the pause ended";
}

TEST_F(CharacterControllerTest, TheShotStagesReachTheAnimationControllerBeforeTheCameraAnimator) {
  BuildAtShootingPosition();
  // The camera animator reports a held target dropped at the release; the animation controller, heard first, has
  // lowered the weapon by then. The input manager's TouchEnded, raised before the shot's stage, drops the target
  // too: taken out here to see the shot's own order.
  loaderScene.input->TouchEnded.Unsubscribe(level.cameraAnimator, &CameraAnimator::DisablingAutoaim);
  std::vector<bool> aimingWhenTheCameraHeard;
  // Only drops of the target are noted, with the Aim parameter at that moment. A single false in
  // the list means one drop, after the weapon was lowered.
  level.cameraAnimator->DetectApproximateHasChanged.Subscribe([&](bool value) {
    if (!value) aimingWhenTheCameraHeard.push_back(level.animator->GetBool(engine::Animator::StringToHash("Aim")));
  });
  Press();
  level.cameraAnimator->SetDetectApproximate(true);
  Release();
  EXPECT_THAT(aimingWhenTheCameraHeard, ElementsAre(false));
}

TEST_F(CharacterControllerTest, EachKillVibratesTheDeviceOnceWhileVibrationIsOn) {
  BuildAtShootingPosition();
  ASSERT_EQ(engine::SettingsStore::Current().GetInt("Vibration"), 1) << "the default the GUI's set-up wrote";
  const int before = Input().VibrationCount();
  Battle().EnemyWasKilled.Raise();
  Battle().EnemyWasKilled.Raise();
  EXPECT_EQ(Input().VibrationCount() - before, 2);

  // The setting is changed in the store alone, and the next kill already follows it.
  engine::SettingsStore::Current().SetInt("Vibration", 0);
  Battle().EnemyWasKilled.Raise();
  EXPECT_EQ(Input().VibrationCount() - before, 2);
}

TEST_F(CharacterControllerTest, AWonRoundWalksOnToTheRoutesEndAndThenShowsTheFinishPanel) {
  const engine::Ref<AIPathPoint> stop = testing_support::AddPathPoint(Engine(), "Stop", {0, 0, 0.5f}, 5.0f, true);
  const engine::Ref<AIPathPoint> end = testing_support::AddPathPoint(Engine(), "End", {0, 0, 1.0f}, 5.0f);
  Build({stop, end});
  stop->ReachingPoint.Subscribe(&Character(), &CharacterControllerBehaviour::SetControllerModeOnShootingPosition);
  Tap();
  StepSeconds(0.5);
  // Hidden first, so that a panel seen at the end must have been shown after the win.
  Gui().ShowFinishPanel(false);

  // RoundIsFinished carries no value, so the status is put in place before the raise.
  Battle().BattleStatus = BattleStatus::Victory;
  Battle().RoundIsFinished.Raise();
  EXPECT_FALSE(Character().PossibilityShot());
  EXPECT_FALSE(level.rig->IsActive);
  EXPECT_FALSE(Gui().FinishPanel->ActiveSelf());
  // Half a unit at speed 5 takes a tenth of a second, so the route ends well within this time; the
  // panel was still hidden right after the win.
  StepSeconds(0.5);
  EXPECT_TRUE(Gui().FinishPanel->ActiveSelf());
  EXPECT_EQ(Gui().LevelStatus->GetText(), "AWESOME!");
}

}  // namespace
}  // namespace game
