// GL backend: owning handles of GL objects.
// Implements: programs, buffers, vertex arrays, textures, framebuffers and renderbuffers freed with their handle. Limits: needs the context
// that made them current when destroyed. Depends on libepoxy.

#pragma once

#include <string_view>
#include <utility>

#include <epoxy/gl.h>

#include "engine/backends/gl/gl_api.h"

namespace engine {

// Owns one GL object name and deletes it with `Delete` while the context that made it is current.
template <void (*Delete)(GLuint)>
class GlHandle {
 public:
  GlHandle() = default;
  explicit GlHandle(GLuint name) : name_(name) {}
  ~GlHandle() { Reset(); }
  GlHandle(GlHandle&& other) noexcept : name_(std::exchange(other.name_, 0)) {}
  GlHandle& operator=(GlHandle&& other) noexcept {
    if (this != &other) {
      Reset();
      name_ = std::exchange(other.name_, 0);
    }
    return *this;
  }
  GlHandle(const GlHandle&) = delete;
  GlHandle& operator=(const GlHandle&) = delete;

  GLuint Name() const { return name_; }

 private:
  void Reset() {
    if (name_ != 0) Delete(name_);
    name_ = 0;
  }

  GLuint name_ = 0;
};

namespace gl_detail {
void DeleteTexture(GLuint name);
void DeleteBuffer(GLuint name);
void DeleteVertexArray(GLuint name);
void DeleteProgram(GLuint name);
void DeleteFramebuffer(GLuint name);
void DeleteRenderbuffer(GLuint name);
}  // namespace gl_detail

using GlTexture = GlHandle<gl_detail::DeleteTexture>;
using GlBuffer = GlHandle<gl_detail::DeleteBuffer>;
using GlVertexArray = GlHandle<gl_detail::DeleteVertexArray>;
using GlProgram = GlHandle<gl_detail::DeleteProgram>;
using GlFramebuffer = GlHandle<gl_detail::DeleteFramebuffer>;
using GlRenderbuffer = GlHandle<gl_detail::DeleteRenderbuffer>;

GlTexture MakeTexture();
GlBuffer MakeBuffer();
GlVertexArray MakeVertexArray();
GlFramebuffer MakeFramebuffer();
GlRenderbuffer MakeRenderbuffer();
// Compiles and links a vertex and a fragment shader (each given without its prologue; `defines`, lines such as
// "#define SHADOWS\n", follow the prologue in both); throws std::runtime_error with the driver's log when either
// fails.
GlProgram MakeProgram(GlApi api, std::string_view vertexSource, std::string_view fragmentSource,
                      std::string_view defines = {});

}  // namespace engine
