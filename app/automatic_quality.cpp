/*
 * Passes frame times to the probe until its first verdict, then acts at most once, lowering the
 * renderer and storing that choice together.
 */
#include "app/automatic_quality.h"

#include "app/render_quality_setting.h"
#include "engine/services/log.h"
#include "engine/services/settings_store.h"

namespace app {

AutomaticQuality::AutomaticQuality(bool askedOnCommandLine)
    : deciding_(!askedOnCommandLine && !engine::SettingsStore::Current().HasKey(kQualityKey)) {}

void AutomaticQuality::FrameShown(double seconds, bool sceneShown, engine::Renderer& renderer) {
  if (!deciding_ || !sceneShown) return;
  const FrameRateProbe::Verdict verdict = probe_.Hear(seconds);
  if (verdict == FrameRateProbe::Verdict::Measuring) return;
  // Cleared before the verdict is weighed, so a fast run, or one already at low, stops measuring
  // too and stores nothing.
  deciding_ = false;
  if (verdict != FrameRateProbe::Verdict::TooSlow || renderer.Quality() == engine::RenderQuality::Low) return;
  renderer.SetQuality(engine::RenderQuality::Low);
  StoreRenderQuality(engine::RenderQuality::Low);
  engine::Log::Info("the first seconds ran below 50 frames per second: drawing at low quality from now on");
}

}  // namespace app
