#pragma once

#include <string_view>

namespace game {

// The tags that tell apart what a shot, the camera's detection and a blast can meet; levels and templates author
// them on their colliders, and the build declares them.
inline constexpr std::string_view kEnemyTag = "Enemy";
inline constexpr std::string_view kEnemyHeadTag = "EnemyHead";
inline constexpr std::string_view kBarrelTag = "Barrel";
inline constexpr std::string_view kWallTag = "Wall";

}  // namespace game
