// GL backend: which GL dialect the context speaks.
// Implements: the shader preamble of OpenGL 3.3 core or OpenGL ES 3.0. Depends on nothing.

#pragma once

namespace engine {

// The flavour of OpenGL a window's context speaks; shaders differ only in their first lines.
enum class GlApi { Core33, Gles30 };

// The version line (and, for GLES, the default float precision) every shader source starts with.
const char* ShaderPrologue(GlApi api);

}  // namespace engine
