// GL backend: waiting for the GPU. (see gpu_finish.h)

#include "engine/backends/gl/gpu_finish.h"

#include <epoxy/gl.h>

namespace engine {

void FinishGpuWork() { glFinish(); }

}  // namespace engine
