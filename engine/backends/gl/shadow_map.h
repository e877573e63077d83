// GL backend: the shadow map.
// Implements: a square depth texture with hardware depth comparison and bilinear filtering, and the framebuffer
// that renders the sun's view into it. Limits: depth only. Depends on libepoxy.

#pragma once

#include "engine/backends/gl/gl_objects.h"

namespace engine {

class ShadowMap {
 public:
  // Needs a current GL context.
  explicit ShadowMap(int resolution);

  int Resolution() const { return resolution_; }
  // Binds its framebuffer and viewport and clears the depth; the caller binds the screen's back afterwards.
  void BeginPass() const;
  GLuint Texture() const { return texture_.Name(); }

 private:
  int resolution_;
  GlTexture texture_;
  GlFramebuffer framebuffer_;
};

}  // namespace engine
