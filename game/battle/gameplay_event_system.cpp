/*
 * Turns the round's kills and headshots into countdowns, one pair per goal. Awake subscribes each
 * entry to both events, and each countdown step runs the check that may fire the goal.
 */
#include "game/battle/gameplay_event_system.h"

#include "game/battle/battle_settings.h"
#include "game/core/required_reference.h"

namespace game {

void GameplayEventSystem::Events::RegisteredHitInEnemy() {
  NumberOfRequiredKills -= 1;
  CheckingConditionsForTriggeringAnEvent();
}

void GameplayEventSystem::Events::RegisteredHeadshotInEnemy(int /*headshots*/) {
  RequiredHeadshots -= 1;
  CheckingConditionsForTriggeringAnEvent();
}

void GameplayEventSystem::Events::CheckingConditionsForTriggeringAnEvent() {
  // A goal of 2 kills and 1 headshot stays quiet at 0 and 1, and fires once the headshot arrives.
  // IsActive then stops later hits from firing it again.
  if (NumberOfRequiredKills > 0 || RequiredHeadshots > 0 || !IsActive) return;
  if (BeforeReached) BeforeReached();
  RequiredConditionForTriggeringThisEventHasBeenReached.Raise();
  IsActive = false;
}

void GameplayEventSystem::Awake() {
  BattleSettings& battle = Required(BattleSettings::Instance(), "BattleSettings");
  const engine::Ref<engine::Object> self(this);
  // By index: the entries stay where they are for the level's life.
  for (std::size_t i = 0; i < EventList.size(); ++i) {
    // The index is captured because a goal does not know its own place in EventList.
    EventList[i].BeforeReached = [this, i] { GoalReached.Raise(static_cast<int>(i)); };
    battle.EnemyWasKilled.Subscribe([this, i] { EventList[i].RegisteredHitInEnemy(); }, self);
    battle.NumberHeadshotsHasChanged.Subscribe([this, i](int headshots) { EventList[i].RegisteredHeadshotInEnemy(headshots); },
                                               self);
  }
}

}  // namespace game
