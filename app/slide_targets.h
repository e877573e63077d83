#pragma once

#include <optional>
#include <string>

#include <glm/vec2.hpp>

#include "app/script_player.h"

namespace engine {
class SceneObject;
}

namespace app {

// The active interface object a script's slide names (the one on top, as for a tap) when it carries a slider, with
// the screen centre of its handle (of the track's point for its value while it shows no handle). Otherwise the
// problem, naming it: no such active object, or not a slider.
ScriptPlayer::SlideTarget FindSlideTarget(const std::string& name);

// The point across the middle of the slider's rectangle that a value from 0 to 1 of its range stands for, in screen
// pixels; empty for an object without a slider or a rectangle.
std::optional<glm::vec2> SliderTrackPoint(const engine::SceneObject& object, double value);

}  // namespace app
