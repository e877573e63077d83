#include "game/player/input_controller.h"

#include <optional>

#include "engine/input/input.h"
#include "engine/runtime/engine.h"

namespace game {

void InputController::Start() {
  TouchBegan.Subscribe(this, &InputController::RegisteringClicksOnAnEmptySpaceOnTheScreen);
}

void InputController::Update() {
  const engine::Input& input = GetEngine().GetInput();
  if (input.TouchCount() < 1) return;

  switch (input.GetTouch(0).phase) {
    case engine::TouchPhase::Began:
      TouchBegan.Raise();
      break;
    case engine::TouchPhase::Moved:
      TouchMoved.Raise();
      break;
    case engine::TouchPhase::Ended:
      TouchEnded.Raise();
      break;
    case engine::TouchPhase::Stationary:
    case engine::TouchPhase::Canceled:
      break;
  }
  // Always after the stage event, so that the round start has run before the shot handler sees Began.
  TouchStatusHasChanged.Raise(static_cast<TouchStage>(input.GetTouch(0).phase));
}

void InputController::RegisteringClicksOnAnEmptySpaceOnTheScreen() {
  const engine::Input& input = GetEngine().GetInput();
  // Without touch 0 (TouchBegan raised by TouchOccurred) the default pointer decides.
  const std::optional<int> pointer =
      input.TouchCount() > 0 ? std::optional<int>(input.GetTouch(0).fingerId) : std::nullopt;
  if (!input.IsPointerOverUI(pointer)) TouchingAnEmptySpace.Raise();
}

}  // namespace game
