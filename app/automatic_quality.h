#pragma once

#include "app/frame_rate_probe.h"
#include "engine/render/renderer.h"

namespace app {

// Lowers a windowed run to the low quality, and keeps that for later runs, when the frame-rate probe finds its
// first seconds too slow. It decides only while nobody has chosen: a quality asked for on the command line or
// stored (by hand, or by an earlier probe) stands.
class AutomaticQuality {
 public:
  // Reads whether the current settings store holds a choice.
  explicit AutomaticQuality(bool askedOnCommandLine);

  // After each frame shown, with its real time; frames count once the first scene is shown.
  void FrameShown(double seconds, bool sceneShown, engine::Renderer& renderer);

 private:
  bool deciding_;
  FrameRateProbe probe_;
};

}  // namespace app
