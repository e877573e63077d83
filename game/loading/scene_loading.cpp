/*
 * Keeps one shared pointer to the scene loading in use, null until SetCurrent runs, so Current
 * throws if called before that.
 */
#include "game/loading/scene_loading.h"

#include <stdexcept>
#include <utility>

namespace game {
namespace {

SceneLoading* installed = nullptr;

}  // namespace

SceneLoading& SceneLoading::Current() {
  if (installed == nullptr) throw std::logic_error("no scene loading is installed");
  return *installed;
}

SceneLoading* SceneLoading::SetCurrent(SceneLoading* loading) { return std::exchange(installed, loading); }

}  // namespace game
