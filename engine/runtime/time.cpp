/*
 * Forwards each static call to the engine that Engine::Current() returns, so no clock state is
 * kept here and values follow whichever engine is current.
 */
#include "engine/runtime/time.h"

#include "engine/runtime/engine.h"

namespace engine {

float Time::DeltaTime() { return Engine::Current().DeltaTime(); }
float Time::UnscaledDeltaTime() { return Engine::Current().UnscaledDeltaTime(); }
double Time::GameTime() { return Engine::Current().Clock().gameTime; }
double Time::RealTime() { return Engine::Current().Clock().realTime; }
std::uint64_t Time::FrameCount() { return Engine::Current().Clock().frame; }
float Time::TimeScale() { return Engine::Current().TimeScale(); }
// Goes through the engine's setter, so time-scale observers hear this write too.
void Time::SetTimeScale(float scale) { Engine::Current().SetTimeScale(scale); }
float Time::FixedDeltaTime() { return Engine::Current().FixedDeltaTime(); }
void Time::SetFixedDeltaTime(float seconds) { Engine::Current().SetFixedDeltaTime(seconds); }

}  // namespace engine
