#pragma once

#include <memory>

#include "engine/scene/template.h"

namespace game {

// The small effects a shot leaves; each template carries a DestroyCountdown on itself or a child.
struct CollectableSpawnList {
  // The bullet mark on walls.
  std::shared_ptr<const engine::Template> TemplateTraceShot;
  std::shared_ptr<const engine::Template> TemplateBlood;
};

}  // namespace game
