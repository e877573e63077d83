// GL backend: the multisampled 3D view.
// Implements: an offscreen framebuffer of 4 samples per pixel (colour and depth renderbuffers) that the 3D view is
// drawn into and that is resolved into the window's framebuffer. Limits: rebuilt when the screen size changes; not
// used where the device offers fewer than 4 samples. Depends on libepoxy.
//
// Deliberately not the window's own multisampling: software drivers give the window surface samples that are never
// used, while an offscreen one works alike on every device.
//
// GLES resolves only into a framebuffer of the very same colour format, which the window's seldom is (it may have
// no alpha, or 565 colour), so there the samples are resolved into a single-sampled offscreen colour of the same
// format first and that is copied to the window: one more full-screen copy per frame, on GLES alone.

#pragma once

#include <glm/vec2.hpp>

#include "engine/backends/gl/gl_api.h"
#include "engine/backends/gl/gl_objects.h"

namespace engine {

class MultisampleTarget {
 public:
  static constexpr int kSamples = 4;

  // Needs a current GL context.
  explicit MultisampleTarget(GlApi api);

  // Binds the offscreen framebuffer at `size` for drawing; false (the window's framebuffer stays bound) where
  // the device cannot.
  bool Begin(glm::ivec2 size);
  // Resolves what was drawn into the window's framebuffer and binds that again.
  void Resolve() const;
  // Whether its colour is stored as sRGB, encoded by GL from linear output (desktop GL); else shaders encode.
  bool EncodesSrgb() const { return encodesSrgb_; }

 private:
  struct Attachments {
    GlFramebuffer framebuffer;
    GlRenderbuffer colour;
    GlRenderbuffer depth;  // the drawn one's alone
  };
  bool Allocate(glm::ivec2 size);
  // Colour of `samples` per pixel (0: single-sampled) and, if asked, depth; false if the driver cannot draw there.
  bool Allocate(Attachments& target, glm::ivec2 size, int samples, bool withDepth) const;
  static void Blit(GLuint from, GLuint to, glm::ivec2 size);

  bool encodesSrgb_;
  bool resolvesThroughCopy_;
  bool usable_ = true;
  glm::ivec2 size_{0};
  Attachments multisampled_;
  Attachments resolved_;  // GLES only
};

}  // namespace engine
