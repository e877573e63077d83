/*
 * Finds the template for a brain mode by inspecting a pooled sample of each one in list order.
 */
#include "game/battle/enemy_templates_to_spawn.h"

#include "engine/scene/scene_object.h"
#include "game/core/pool_manager.h"
#include "game/enemies/ai_brain.h"

namespace game {

std::shared_ptr<const engine::Template> EnemyTemplatesToSpawn::GetAITemplateByMode(OperatingMode mode) const {
  for (const std::shared_ptr<const engine::Template>& candidate : AITemplates) {
    if (!candidate) continue;
    const engine::Ref<engine::SceneObject> sample = PoolManager::SampleInstance(*candidate);
    const AIBrain* brain = sample ? sample->GetComponentInChildren<AIBrain>(true) : nullptr;
    // Empty entries, missing samples and samples without a brain are passed over, so the search
    // goes on.
    if (brain != nullptr && brain->Mode == mode) return candidate;
  }
  return {};
}

}  // namespace game
