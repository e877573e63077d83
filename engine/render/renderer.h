#pragma once

namespace engine {

class Engine;

// What draws the engine's frame in its rendering phase: a GPU backend in a window; headless runs have none.
class Renderer {
 public:
  virtual ~Renderer() = default;

  // Draws the loaded scenes through the main camera, then the interface, into the current framebuffer.
  virtual void Render(const Engine& engine) = 0;
};

}  // namespace engine
