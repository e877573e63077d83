// Headless backend: the fixed-delta frame loop (see run_headless.h).

#include "engine/backends/headless/run_headless.h"

#include "engine/runtime/engine.h"

namespace engine {

void RunHeadless(Engine& engine, float frameDelta, const HeadlessRunHooks& hooks) {
  for (;;) {
    const float delta = hooks.frameDelta ? hooks.frameDelta() : frameDelta;
    if (hooks.beforeFrame && hooks.beforeFrame(engine.Clock().realTime + delta)) break;
    engine.Step(delta);
    if (hooks.afterFrame && hooks.afterFrame()) break;
  }
}

}  // namespace engine
