// GL backend: the instance buffer.
// Implements: a GL buffer of mesh instances refilled each frame, grown (to twice what is needed) only when a frame
// needs more than it holds. Limits: one upload per frame. Depends on libepoxy.

#pragma once

#include <cstddef>
#include <span>

#include "engine/backends/gl/draw_list.h"
#include "engine/backends/gl/gl_objects.h"

namespace engine {

class InstanceBuffer {
 public:
  // Needs a current GL context.
  InstanceBuffer() : buffer_(MakeBuffer()) {}

  void Upload(std::span<const MeshInstance> instances);
  GLuint Name() const { return buffer_.Name(); }

 private:
  GlBuffer buffer_;
  std::size_t capacity_ = 0;  // instances
};

}  // namespace engine
