// GL backend: which GL dialect the context speaks. (see gl_api.h)

#include "engine/backends/gl/gl_api.h"

namespace engine {

// High precision in both stages, which every GLES 3.0 device offers: at medium precision world positions, the
// distances across a large ground plane and the interface's pixel coordinates lose whole metres and pixels.
const char* ShaderPrologue(GlApi api) {
  return api == GlApi::Core33 ? "#version 330 core\n" : "#version 300 es\nprecision highp float;\n";
}

}  // namespace engine
