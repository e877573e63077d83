// GL backend: the multisampled 3D view. (see multisample_target.h)

#include "engine/backends/gl/multisample_target.h"

namespace engine {

// GLES blits linearise an sRGB source into a linear window, so there the colour stays as the shaders encode it.
MultisampleTarget::MultisampleTarget(GlApi api)
    : encodesSrgb_(api == GlApi::Core33), resolvesThroughCopy_(api == GlApi::Gles30) {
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
  glBindFramebuffer(GL_FRAMEBUFFER, multisampled_.framebuffer.Name());
  return true;
}

void MultisampleTarget::Resolve() const {
  // With GL_FRAMEBUFFER_SRGB off the blits copy the encoded values as they are.
  if (resolvesThroughCopy_) {
    Blit(multisampled_.framebuffer.Name(), resolved_.framebuffer.Name(), size_);
    Blit(resolved_.framebuffer.Name(), 0, size_);
  } else {
    Blit(multisampled_.framebuffer.Name(), 0, size_);
  }
  glBindFramebuffer(GL_FRAMEBUFFER, 0);
}

void MultisampleTarget::Blit(GLuint from, GLuint to, glm::ivec2 size) {
  glBindFramebuffer(GL_READ_FRAMEBUFFER, from);
  glBindFramebuffer(GL_DRAW_FRAMEBUFFER, to);
  glBlitFramebuffer(0, 0, size.x, size.y, 0, 0, size.x, size.y, GL_COLOR_BUFFER_BIT, GL_NEAREST);
}

bool MultisampleTarget::Allocate(glm::ivec2 size) {
  const bool complete = Allocate(multisampled_, size, kSamples, true) &&
                        (!resolvesThroughCopy_ || Allocate(resolved_, size, 0, false));
  size_ = complete ? size : glm::ivec2(0);
  return complete;
}

bool MultisampleTarget::Allocate(Attachments& target, glm::ivec2 size, int samples, bool withDepth) const {
  target.framebuffer = MakeFramebuffer();
  target.colour = MakeRenderbuffer();
  glBindRenderbuffer(GL_RENDERBUFFER, target.colour.Name());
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
  const bool complete = glCheckFramebufferStatus(GL_FRAMEBUFFER) == GL_FRAMEBUFFER_COMPLETE;
  glBindFramebuffer(GL_FRAMEBUFFER, 0);
  return complete;
}

}  // namespace engine
