#include "game/core/enemy_placements.h"

#include <stdexcept>
#include <utility>

namespace game {
namespace {

EnemyPlacements* installed = nullptr;

}  // namespace

int EnemyPlacements::Record(const engine::Ref<engine::SceneObject>& enemy) {
  for (engine::Ref<engine::SceneObject>& earlier : byId_) {
    if (earlier == enemy) earlier = {};
  }
  byId_.push_back(enemy);
  return static_cast<int>(byId_.size());
}

engine::Ref<engine::SceneObject> EnemyPlacements::Find(int id) const {
  if (id < 1 || static_cast<std::size_t>(id) > byId_.size()) return {};
  return byId_[static_cast<std::size_t>(id) - 1];
}

int EnemyPlacements::IdOf(const engine::SceneObject& enemy) const {
  // Placing again empties the earlier entries, so the object is found once at most; an entry whose object is gone
  // reads as empty and matches nothing.
  for (std::size_t i = 0; i < byId_.size(); ++i) {
    if (byId_[i].Get() == &enemy) return static_cast<int>(i) + 1;
  }
  return 0;
}

bool EnemyPlacements::IsInstalled() { return installed != nullptr; }

EnemyPlacements& EnemyPlacements::Current() {
  if (installed == nullptr) throw std::logic_error("no enemy placements are installed");
  return *installed;
}

EnemyPlacements* EnemyPlacements::SetCurrent(EnemyPlacements* placements) {
  return std::exchange(installed, placements);
}

}  // namespace game
