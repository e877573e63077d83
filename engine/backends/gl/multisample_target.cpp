// GL backend: the multisampled 3D view. (see multisample_target.h)

#include "engine/backends/gl/multisample_target.h"

namespace engine {

// GLES blits linearise an sRGB source into a linear window, so there the colour stays as the shaders encode it.
MultisampleTarget::MultisampleTarget(GlApi api) : encodesSrgb_(api == GlApi::Core33) {
  GLint most = 0;
  glGetIntegerv(GL_MAX_SAMPLES, &most);
  usable_ = most >= kSamples;
}

bool MultisampleTarget::Begin(glm::ivec2 size) {
  if (!usable_ || size.x <= 0 || size.y <= 0) return false;
  if (size != size_ && !Allocate(size)) {
    usable_ = false;
    return false;
  }
  glBindFramebuffer(GL_FRAMEBUFFER, framebuffer_.Name());
  return true;
}

void MultisampleTarget::Resolve() const {
  glBindFramebuffer(GL_READ_FRAMEBUFFER, framebuffer_.Name());
  glBindFramebuffer(GL_DRAW_FRAMEBUFFER, 0);
  // With GL_FRAMEBUFFER_SRGB off the blit copies the encoded values as they are.
  glBlitFramebuffer(0, 0, size_.x, size_.y, 0, 0, size_.x, size_.y, GL_COLOR_BUFFER_BIT, GL_NEAREST);
  glBindFramebuffer(GL_FRAMEBUFFER, 0);
}

bool MultisampleTarget::Allocate(glm::ivec2 size) {
  framebuffer_ = MakeFramebuffer();
  colour_ = MakeRenderbuffer();
  depth_ = MakeRenderbuffer();
  glBindRenderbuffer(GL_RENDERBUFFER, colour_.Name());
  glRenderbufferStorageMultisample(GL_RENDERBUFFER, kSamples, encodesSrgb_ ? GL_SRGB8_ALPHA8 : GL_RGBA8, size.x, size.y);
  glBindRenderbuffer(GL_RENDERBUFFER, depth_.Name());
  glRenderbufferStorageMultisample(GL_RENDERBUFFER, kSamples, GL_DEPTH_COMPONENT24, size.x, size.y);
  glBindRenderbuffer(GL_RENDERBUFFER, 0);
  glBindFramebuffer(GL_FRAMEBUFFER, framebuffer_.Name());
  glFramebufferRenderbuffer(GL_FRAMEBUFFER, GL_COLOR_ATTACHMENT0, GL_RENDERBUFFER, colour_.Name());
  glFramebufferRenderbuffer(GL_FRAMEBUFFER, GL_DEPTH_ATTACHMENT, GL_RENDERBUFFER, depth_.Name());
  const bool complete = glCheckFramebufferStatus(GL_FRAMEBUFFER) == GL_FRAMEBUFFER_COMPLETE;
  glBindFramebuffer(GL_FRAMEBUFFER, 0);
  size_ = complete ? size : glm::ivec2(0);
  return complete;
}

}  // namespace engine
