// Headless backend: the fixed-delta frame loop (see run_headless.h).

#include "engine/backends/headless/run_headless.h"

#include "engine/runtime/engine.h"

namespace engine {

void RunHeadless(Engine& engine, float frameDelta, const HeadlessRunHooks& hooks) {
  while (!(hooks.beforeFrame && hooks.beforeFrame(engine.Clock().realTime + frameDelta))) {
    engine.Step(frameDelta);
    if (hooks.afterFrame && hooks.afterFrame()) break;
  }
}

}  // namespace engine
