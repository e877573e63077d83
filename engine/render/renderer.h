#pragma once

namespace engine {

class Engine;

// The two looks a device can afford, as phone games offer: `High` draws shadows and multisamples where the
// device offers it; `Low` does neither.
enum class RenderQuality { High, Low };

// "high" or "low", as the command line and the benchmark's report write it.
inline const char* RenderQualityName(RenderQuality quality) { return quality == RenderQuality::Low ? "low" : "high"; }

// What the last frame cost the GPU backend.
struct RenderStats {
  int drawCalls = 0;
};

// What draws the engine's frame in its rendering phase: a GPU backend in a window; headless runs have none.
class Renderer {
 public:
  virtual ~Renderer() = default;

  // Draws the loaded scenes through the main camera, then the interface, into the current framebuffer.
  virtual void Render(const Engine& engine) = 0;

  virtual void SetQuality(RenderQuality quality) = 0;
  virtual RenderQuality Quality() const = 0;
  virtual RenderStats LastFrameStats() const = 0;
};

}  // namespace engine
