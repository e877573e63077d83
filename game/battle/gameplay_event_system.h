#pragma once

#include <functional>
#include <vector>

#include "engine/scene/component.h"
#include "game/core/game_event.h"

namespace game {

// Authored goals of a level: a number of kills and of headshots, each goal raising its own event once when both
// are reached. Counts the round's kills and headshots.
class GameplayEventSystem : public engine::Component {
 public:
  struct Events {
    // Count down; they go on below zero.
    int NumberOfRequiredKills = 0;
    int RequiredHeadshots = 0;
    // The goal has not fired yet.
    bool IsActive = true;
    GameEvent<> RequiredConditionForTriggeringThisEventHasBeenReached;
    // Not authored: called just before the goal's event, set by its system to tell observers which goal it is.
    std::function<void()> BeforeReached;

    void RegisteredHitInEnemy();
    // Counts one headshot whatever the value raised.
    void RegisteredHeadshotInEnemy(int headshots);
    void CheckingConditionsForTriggeringAnEvent();
  };

  std::vector<Events> EventList;
  // Raised with a goal's index in EventList just before the goal's own event. Deliberately unheard by the game:
  // it is there for observers such as the trace.
  GameEvent<int> GoalReached;

 protected:
  // Subscribes every goal to the round's kills and headshots; the round must exist already.
  void Awake() override;
};

}  // namespace game
