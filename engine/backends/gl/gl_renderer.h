// GL backend: the frame.
// Implements: the engine's Renderer in OpenGL: the level's meshes through the main camera, then the interface.
// Limits: needs a current context of the window's thread. Depends on libepoxy, SDL2_ttf (through the text).

#pragma once

#include <cstddef>
#include <filesystem>
#include <memory>

#include <glm/vec3.hpp>

#include "engine/backends/gl/gl_api.h"
#include "engine/render/renderer.h"
#include "engine/render/scene_environment.h"

namespace engine {

class Engine;
class InterfaceRenderer;
class ParticleRenderer;
class SceneRenderer;

struct RendererOptions {
  // Behind the interface when there is no main camera (a loader screen); with one the scene's sky is drawn.
  glm::vec3 clearColour{0.46f, 0.60f, 0.74f};
  // Empty: DejaVu Sans wherever the system keeps it.
  std::filesystem::path fontPath;
  std::size_t textCacheBytes = std::size_t{32} << 20;
  RenderQuality quality = RenderQuality::High;
};

// Draws a frame into the current GL framebuffer at the screen's size: through the main camera the active scene's
// sky and the render world's mesh renderers (lit by the first environment of the active scene, defaults without
// one), or the clear colour without a main camera; then the interface on top, as authored (unencoded sRGB).
class GlRenderer final : public Renderer {
 public:
  // Needs the window's GL context current. Throws std::runtime_error when the font is missing or a shader fails.
  explicit GlRenderer(GlApi api, const RendererOptions& options = {});
  ~GlRenderer() override;
  GlRenderer(const GlRenderer&) = delete;
  GlRenderer& operator=(const GlRenderer&) = delete;

  void Render(const Engine& engine) override;
  void SetQuality(RenderQuality quality) override { options_.quality = quality; }
  RenderQuality Quality() const override { return options_.quality; }
  RenderStats LastFrameStats() const override { return stats_; }

 private:
  RendererOptions options_;
  RenderStats stats_;
  SceneEnvironment defaultEnvironment_;
  std::unique_ptr<SceneRenderer> scene_;
  std::unique_ptr<ParticleRenderer> particles_;
  std::unique_ptr<InterfaceRenderer> interface_;
};

}  // namespace engine
