#pragma once

namespace game {

// The stage of one touch.
enum class TouchStage { Began = 0, Moved = 1, Stationary = 2, Ended = 3, Canceled = 4 };

}  // namespace game
