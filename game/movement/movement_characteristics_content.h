#pragma once

#include <nlohmann/json_fwd.hpp>

#include "engine/content/parse_context.h"
#include "game/movement/motion_handler.h"

namespace game {

// Content files write the record as an object of its members, {"Speed": 2, "RotationIntensity": 0.5}; members
// left out take the record's defaults. Found by the content registry for fields of this type.
bool ReadValue(const nlohmann::json& value, engine::content::ParseContext& context,
               MotionHandler::MovementCharacteristicsInfo& out);

}  // namespace game
