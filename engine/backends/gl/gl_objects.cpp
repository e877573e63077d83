// GL backend: owning handles of GL objects. (see gl_objects.h)

#include "engine/backends/gl/gl_objects.h"

#include <stdexcept>
#include <string>

namespace engine {

namespace gl_detail {
void DeleteTexture(GLuint name) { glDeleteTextures(1, &name); }
void DeleteBuffer(GLuint name) { glDeleteBuffers(1, &name); }
void DeleteVertexArray(GLuint name) { glDeleteVertexArrays(1, &name); }
void DeleteProgram(GLuint name) { glDeleteProgram(name); }
void DeleteFramebuffer(GLuint name) { glDeleteFramebuffers(1, &name); }
void DeleteRenderbuffer(GLuint name) { glDeleteRenderbuffers(1, &name); }
}  // namespace gl_detail

namespace {

void DeleteShader(GLuint name) { glDeleteShader(name); }
using GlShader = GlHandle<DeleteShader>;

GlShader Compile(GlApi api, GLenum stage, std::string_view body) {
  GlShader shader(glCreateShader(stage));
  const std::string source = std::string(ShaderPrologue(api)) + std::string(body);
  const char* text = source.c_str();
  glShaderSource(shader.Name(), 1, &text, nullptr);
  glCompileShader(shader.Name());
  GLint compiled = GL_FALSE;
  glGetShaderiv(shader.Name(), GL_COMPILE_STATUS, &compiled);
  if (compiled != GL_TRUE) {
    char log[1024] = {};
    glGetShaderInfoLog(shader.Name(), sizeof log, nullptr, log);
    throw std::runtime_error(std::string(stage == GL_VERTEX_SHADER ? "vertex" : "fragment") +
                             " shader does not compile: " + log);
  }
  return shader;
}

}  // namespace

GlTexture MakeTexture() {
  GLuint name = 0;
  glGenTextures(1, &name);
  return GlTexture(name);
}

GlBuffer MakeBuffer() {
  GLuint name = 0;
  glGenBuffers(1, &name);
  return GlBuffer(name);
}

GlVertexArray MakeVertexArray() {
  GLuint name = 0;
  glGenVertexArrays(1, &name);
  return GlVertexArray(name);
}

GlFramebuffer MakeFramebuffer() {
  GLuint name = 0;
  glGenFramebuffers(1, &name);
  return GlFramebuffer(name);
}

GlRenderbuffer MakeRenderbuffer() {
  GLuint name = 0;
  glGenRenderbuffers(1, &name);
  return GlRenderbuffer(name);
}

GlProgram MakeProgram(GlApi api, std::string_view vertexSource, std::string_view fragmentSource) {
  const GlShader vertex = Compile(api, GL_VERTEX_SHADER, vertexSource);
  const GlShader fragment = Compile(api, GL_FRAGMENT_SHADER, fragmentSource);
  GlProgram program(glCreateProgram());
  glAttachShader(program.Name(), vertex.Name());
  glAttachShader(program.Name(), fragment.Name());
  glLinkProgram(program.Name());
  GLint linked = GL_FALSE;
  glGetProgramiv(program.Name(), GL_LINK_STATUS, &linked);
  if (linked != GL_TRUE) {
    char log[1024] = {};
    glGetProgramInfoLog(program.Name(), sizeof log, nullptr, log);
    throw std::runtime_error(std::string("shader program does not link: ") + log);
  }
  return program;
}

}  // namespace engine
