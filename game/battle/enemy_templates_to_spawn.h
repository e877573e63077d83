#pragma once

#include <memory>
#include <vector>

#include "engine/scene/template.h"
#include "game/enemies/operating_mode.h"

namespace game {

// The enemy templates a level places, one per brain mode. Each carries an AIBrain on itself or a child.
struct EnemyTemplatesToSpawn {
  std::vector<std::shared_ptr<const engine::Template>> AITemplates;

  // The first template whose brain has `mode`; empty when none has. A template is read through an instance of its
  // pool, since a template shows nothing of its components before it is built: every template must have one.
  std::shared_ptr<const engine::Template> GetAITemplateByMode(OperatingMode mode) const;
};

}  // namespace game
