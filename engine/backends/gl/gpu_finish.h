// GL backend: waiting for the GPU.
// Implements: blocking until every GL command issued so far has been carried out. Limits: the current context
// only; it stalls the pipeline, so it serves measurements, not play. Depends on libepoxy.

#pragma once

namespace engine {

// Returns once the current context's commands are done. A swap on a driver that shows nothing (SDL's offscreen
// one) waits for nothing, so a frame timed without this would be the time to queue its commands, not to draw them.
void FinishGpuWork();

}  // namespace engine
