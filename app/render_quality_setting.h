#pragma once

#include <optional>
#include <string_view>

#include "engine/render/renderer.h"

namespace app {

// The settings key of the quality tier: 0 high, 1 low. Absent until a quality was chosen, by hand or by the
// frame-rate probe.
inline constexpr std::string_view kQualityKey = "Quality";

// The quality a run draws at: the one asked for (and then stored for later runs when `keep`), else the stored one,
// else high. Reads and writes the current settings store.
engine::RenderQuality ChooseRenderQuality(std::optional<engine::RenderQuality> asked, bool keep);

void StoreRenderQuality(engine::RenderQuality quality);

}  // namespace app
