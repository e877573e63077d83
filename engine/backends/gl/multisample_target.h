// GL backend: the multisampled 3D view.
// Implements: an offscreen framebuffer of 4 samples per pixel (colour and depth renderbuffers) that the 3D view is
// drawn into at kDrawScale of the window's size and that is resolved into the window's framebuffer, scaled up to
// it. Limits: rebuilt when the screen size changes; not used where the device offers fewer than 4 samples. Depends
// on libepoxy.
//
// Deliberately not the window's own multisampling: software drivers give the window surface samples that are never
// used, while an offscreen one works alike on every device.
//
// Deliberately drawn at three quarters of the window's size: a software renderer shades a multisampled pixel about
// three times over, and four samples at that size (2.25 for each pixel of the window) still smooth every edge
// better than one sample a pixel at full size would, for 56% of the samples of four at full size. The
// flat-shaded scene has no texture detail to lose.
//
// The samples are resolved into a single-sampled offscreen colour of the drawn size first, then that is scaled up
// into the window: a resolve may neither scale nor, on GLES, change the colour format (the window's may have no
// alpha, or 565 colour).

#pragma once

#include <glm/vec2.hpp>

#include "engine/backends/gl/gl_api.h"
#include "engine/backends/gl/gl_objects.h"

namespace engine {

class MultisampleTarget {
 public:
  static constexpr int kSamples = 4;
  static constexpr float kDrawScale = 0.75f;

  // Needs a current GL context.
  explicit MultisampleTarget(GlApi api);

  // Binds the offscreen framebuffer for a window of `windowSize` for drawing; false (the window's framebuffer stays
  // bound) where the device cannot.
  bool Begin(glm::ivec2 windowSize);
  // The size the view is drawn at: the viewport to set after Begin.
  glm::ivec2 DrawSize() const { return size_; }
  // Resolves what was drawn into the window's framebuffer, scaled up to the window, and binds that again.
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
  bool usable_ = true;
  glm::ivec2 window_{0};
  glm::ivec2 size_{0};
  Attachments multisampled_;
  Attachments resolved_;
};

}  // namespace engine
