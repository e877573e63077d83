#pragma once

#include <vector>

#include "engine/scene/component.h"
#include "engine/scene/object.h"

namespace engine::content {
class Registry;
}

namespace game {

class AIPathPoint;

// An authored route: its path points in walking order.
class Path : public engine::Component {
 public:
  std::vector<engine::Ref<AIPathPoint>>& PathPoints() { return _path; }
  const std::vector<engine::Ref<AIPathPoint>>& PathPoints() const { return _path; }

 private:
  friend void RegisterBattleComponents(engine::content::Registry& registry);

  std::vector<engine::Ref<AIPathPoint>> _path;
};

}  // namespace game
