// GL backend: which GL dialect the context speaks. (see gl_api.h)

#include "engine/backends/gl/gl_api.h"

namespace engine {

const char* ShaderPrologue(GlApi api) {
  return api == GlApi::Core33 ? "#version 330 core\n" : "#version 300 es\nprecision mediump float;\n";
}

}  // namespace engine
