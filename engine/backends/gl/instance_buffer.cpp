// GL backend: the instance buffer. (see instance_buffer.h)

#include "engine/backends/gl/instance_buffer.h"

#include <algorithm>

namespace engine {

// Refills one GL buffer from its start, replacing the storage only when the instances outgrow it,
// and leaves it bound to GL_ARRAY_BUFFER.
void InstanceBuffer::Upload(std::span<const MeshInstance> instances) {
  glBindBuffer(GL_ARRAY_BUFFER, buffer_.Name());
  if (instances.size() > capacity_) {
    // At least 64: a first 10 instances reserve 64, and 65 then reserve 130.
    capacity_ = std::max<std::size_t>(64, instances.size() * 2);
    glBufferData(GL_ARRAY_BUFFER, static_cast<GLsizeiptr>(capacity_ * sizeof(MeshInstance)), nullptr, GL_DYNAMIC_DRAW);
  }
  if (!instances.empty()) {
    glBufferSubData(GL_ARRAY_BUFFER, 0, static_cast<GLsizeiptr>(instances.size_bytes()), instances.data());
  }
}

}  // namespace engine
