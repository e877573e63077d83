#include "game/core/wait_cached.h"

#include <bit>
#include <cmath>
#include <cstdint>
#include <limits>
#include <unordered_map>

namespace game {
namespace {

constexpr std::size_t kInitialCapacity = 100;

// The key of a duration: its exact bits, except that -0 joins 0 and every NaN is one key, so that equal
// requests always find their entry (a NaN would otherwise add an entry per request).
std::uint32_t KeyOf(float seconds) {
  if (std::isnan(seconds)) return std::bit_cast<std::uint32_t>(std::numeric_limits<float>::quiet_NaN());
  if (seconds == 0.0f) return 0;
  return std::bit_cast<std::uint32_t>(seconds);
}

template <class Wait>
std::unordered_map<std::uint32_t, Wait>& Cache() {
  static std::unordered_map<std::uint32_t, Wait> waits = [] {
    std::unordered_map<std::uint32_t, Wait> created;
    created.reserve(kInitialCapacity);
    return created;
  }();
  return waits;
}

template <class Wait>
const Wait& Lookup(float seconds) {
  // Element references stay valid when the map grows.
  return Cache<Wait>().try_emplace(KeyOf(seconds), seconds).first->second;
}

}  // namespace

const engine::WaitForEndOfFrame& WaitCached::EndOfFrame() {
  static const engine::WaitForEndOfFrame endOfFrame;
  return endOfFrame;
}

const engine::WaitForPhysicsStep& WaitCached::PhysicsStep() {
  static const engine::WaitForPhysicsStep physicsStep;
  return physicsStep;
}

const engine::WaitForSeconds& WaitCached::WaitForSeconds(float seconds) {
  return Lookup<engine::WaitForSeconds>(seconds);
}

const engine::WaitForSecondsRealtime& WaitCached::WaitForSecondsRealtime(float seconds) {
  return Lookup<engine::WaitForSecondsRealtime>(seconds);
}

}  // namespace game
