// GL backend: owning handles of GL objects. (see gl_objects.h)

#include "engine/backends/gl/gl_objects.h"

#include <stdexcept>
#include <string>

namespace engine {

namespace gl_detail {
// Makes GL objects inside owning handles and builds programs from shader source. The delete
// functions share one shape, a single name by value, so that a handle type can take one as its
// template argument. MakeProgram compiles both stages, then links them, and a failure in either
// step throws with the driver's log. A current GL context is needed throughout.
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

GlShader Compile(GlApi api, GLenum stage, std::string_view defines, std::string_view body) {
  GlShader shader(glCreateShader(stage));
  // The prologue goes first because GLSL allows nothing but blanks and comments before #version.
  // Nothing is put between the parts, so `defines` must bring its own line breaks.
  const std::string source = std::string(ShaderPrologue(api)) + std::string(defines) + std::string(body);
  const char* text = source.c_str();
  // The null length array makes GL read up to the terminating zero, which the joined string has
  // and a string_view need not.
  glShaderSource(shader.Name(), 1, &text, nullptr);
  glCompileShader(shader.Name());
  GLint compiled = GL_FALSE;
  glGetShaderiv(shader.Name(), GL_COMPILE_STATUS, &compiled);
  if (compiled != GL_TRUE) {
    // Zeroed so that it reads as an empty string if the driver writes nothing; a longer log is cut
    // to 1023 characters.
    char log[1024] = {};
    glGetShaderInfoLog(shader.Name(), sizeof log, nullptr, log);
    throw std::runtime_error(std::string(stage == GL_VERTEX_SHADER ? "vertex" : "fragment") +
                             " shader does not compile: " + log);
  }
  return shader;
}

// One new name from a glGen* function, owned by its handle.
template <class Handle, class Generator>
Handle Generate(Generator generate) {
  GLuint name = 0;
  generate(1, &name);
  return Handle(name);
}

}  // namespace

GlTexture MakeTexture() { return Generate<GlTexture>(glGenTextures); }
GlBuffer MakeBuffer() { return Generate<GlBuffer>(glGenBuffers); }
GlVertexArray MakeVertexArray() { return Generate<GlVertexArray>(glGenVertexArrays); }
GlFramebuffer MakeFramebuffer() { return Generate<GlFramebuffer>(glGenFramebuffers); }
GlRenderbuffer MakeRenderbuffer() { return Generate<GlRenderbuffer>(glGenRenderbuffers); }

GlProgram MakeProgram(GlApi api, std::string_view vertexSource, std::string_view fragmentSource,
                      std::string_view defines) {
  // Both shader handles end with this function. GL keeps a deleted shader for as long as it is
  // attached to a program, so the returned program is unaffected.
  const GlShader vertex = Compile(api, GL_VERTEX_SHADER, defines, vertexSource);
  const GlShader fragment = Compile(api, GL_FRAGMENT_SHADER, defines, fragmentSource);
  GlProgram program(glCreateProgram());
  glAttachShader(program.Name(), vertex.Name());
  glAttachShader(program.Name(), fragment.Name());
  glLinkProgram(program.Name());
  GLint linked = GL_FALSE;
  glGetProgramiv(program.Name(), GL_LINK_STATUS, &linked);
  // Stages that compile alone can still fail together, for instance when an input of the fragment
  // stage has another type in the vertex stage.
  if (linked != GL_TRUE) {
    char log[1024] = {};
    glGetProgramInfoLog(program.Name(), sizeof log, nullptr, log);
    throw std::runtime_error(std::string("shader program does not link: ") + log);
  }
  return program;
}

}  // namespace engine
