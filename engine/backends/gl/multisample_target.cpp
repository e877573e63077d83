// GL backend: the multisampled 3D view. (see multisample_target.h)

#include "engine/backends/gl/multisample_target.h"

#include <glm/common.hpp>

namespace engine {

// GLES blits linearise an sRGB source into a linear window, so there the colour stays as the shaders encode it.
MultisampleTarget::MultisampleTarget(GlApi api) : encodesSrgb_(api == GlApi::Core33) {
  GLint most = 0;
  glGetIntegerv(GL_MAX_SAMPLES, &most);
  // Decided once per context; Begin then refuses at once on a device with too few samples.
  usable_ = most >= kSamples;
}

bool MultisampleTarget::Begin(glm::ivec2 windowSize) {
  // Leaves before any GL call, so the framebuffer bound by the caller stays in use. A minimised
  // window of zero size ends here too.
  if (!usable_ || windowSize.x <= 0 || windowSize.y <= 0) return false;
  if (windowSize != window_) {
    // A 1280 by 720 window is drawn at 960 by 540.
    const glm::ivec2 drawn = glm::max(glm::ivec2(glm::round(glm::vec2(windowSize) * kDrawScale)), glm::ivec2(1));
    if (!Allocate(drawn)) {
      // A failure is final, so allocation is not tried again every frame. Allocate has already
      // bound the window's framebuffer again.
      usable_ = false;
      return false;
    }
    // Recorded only after success, so storage is rebuilt on a size change and not on each call.
    window_ = windowSize;
  }
  glBindFramebuffer(GL_FRAMEBUFFER, multisampled_.framebuffer.Name());
  return true;
}

void MultisampleTarget::Resolve() const {
  // With GL_FRAMEBUFFER_SRGB off the blits copy the encoded values as they are.
  Blit(multisampled_.framebuffer.Name(), resolved_.framebuffer.Name(), size_);
  glBindFramebuffer(GL_READ_FRAMEBUFFER, resolved_.framebuffer.Name());
  glBindFramebuffer(GL_DRAW_FRAMEBUFFER, 0);
  // The sizes agree only for tiny windows: 1 by 1 scales to 0.75 and rounds back to 1. Otherwise
  // linear filtering smooths the enlargement. Only colour is copied; the window gets no depth from
  // here.
  glBlitFramebuffer(0, 0, size_.x, size_.y, 0, 0, window_.x, window_.y, GL_COLOR_BUFFER_BIT,
                    size_ == window_ ? GL_NEAREST : GL_LINEAR);
  glBindFramebuffer(GL_FRAMEBUFFER, 0);
}

void MultisampleTarget::Blit(GLuint from, GLuint to, glm::ivec2 size) {
  glBindFramebuffer(GL_READ_FRAMEBUFFER, from);
  glBindFramebuffer(GL_DRAW_FRAMEBUFFER, to);
  // Both rectangles are the same because a multisampled source cannot be scaled while it is
  // resolved.
  glBlitFramebuffer(0, 0, size.x, size.y, 0, 0, size.x, size.y, GL_COLOR_BUFFER_BIT, GL_NEAREST);
}

bool MultisampleTarget::Allocate(glm::ivec2 size) {
  // The resolved target is not attempted if the multisampled one fails.
  const bool complete = Allocate(multisampled_, size, kSamples, true) && Allocate(resolved_, size, 0, false);
  size_ = complete ? size : glm::ivec2(0);
  return complete;
}

bool MultisampleTarget::Allocate(Attachments& target, glm::ivec2 size, int samples, bool withDepth) const {
  target.framebuffer = MakeFramebuffer();
  target.colour = MakeRenderbuffer();
  glBindRenderbuffer(GL_RENDERBUFFER, target.colour.Name());
  // Both targets take the same format from encodesSrgb_, which the GLES resolve between them
  // requires. With 0 samples this call makes ordinary single-sampled storage.
  glRenderbufferStorageMultisample(GL_RENDERBUFFER, samples, encodesSrgb_ ? GL_SRGB8_ALPHA8 : GL_RGBA8, size.x,
                                   size.y);
  glBindFramebuffer(GL_FRAMEBUFFER, target.framebuffer.Name());
  glFramebufferRenderbuffer(GL_FRAMEBUFFER, GL_COLOR_ATTACHMENT0, GL_RENDERBUFFER, target.colour.Name());
  if (withDepth) {
    target.depth = MakeRenderbuffer();
    glBindRenderbuffer(GL_RENDERBUFFER, target.depth.Name());
    glRenderbufferStorageMultisample(GL_RENDERBUFFER, samples, GL_DEPTH_COMPONENT24, size.x, size.y);
    glFramebufferRenderbuffer(GL_FRAMEBUFFER, GL_DEPTH_ATTACHMENT, GL_RENDERBUFFER, target.depth.Name());
  }
  glBindRenderbuffer(GL_RENDERBUFFER, 0);
  // The check applies to the bound framebuffer, so it must come before the unbinding below.
  const bool complete = glCheckFramebufferStatus(GL_FRAMEBUFFER) == GL_FRAMEBUFFER_COMPLETE;
  glBindFramebuffer(GL_FRAMEBUFFER, 0);
  return complete;
}

}  // namespace engine
