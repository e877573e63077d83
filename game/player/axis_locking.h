#pragma once

namespace game {

// Which axes of the aiming rig finger movement may not turn.
enum class AxisLocking { xAxisLock = 0, yAxisLock = 1, AllAxisLock = 2, UnlockAll = 3 };

}  // namespace game
