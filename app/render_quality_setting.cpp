#include "app/render_quality_setting.h"

#include "engine/services/settings_store.h"

namespace app {

engine::RenderQuality ChooseRenderQuality(std::optional<engine::RenderQuality> asked, bool keep) {
  if (asked) {
    if (keep) StoreRenderQuality(*asked);
    return *asked;
  }
  // Any value but 1 reads as high: a damaged store never leaves the game without its better look.
  return engine::SettingsStore::Current().GetInt(kQualityKey) == 1 ? engine::RenderQuality::Low
                                                                   : engine::RenderQuality::High;
}

void StoreRenderQuality(engine::RenderQuality quality) {
  engine::SettingsStore::Current().SetInt(kQualityKey, quality == engine::RenderQuality::Low ? 1 : 0);
}

}  // namespace app
