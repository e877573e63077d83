/*
 * Picks the GLSL version line, which must open a shader's source.
 */
#include "engine/platform/gl_api.h"

namespace engine {

const char* ShaderPrologue(GlApi api) {
  return api == GlApi::Core33 ? "#version 330 core\n" : "#version 300 es\nprecision mediump float;\n";
}

}  // namespace engine
