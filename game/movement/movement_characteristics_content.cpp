/*
 * Reads a walker's or point's speed and rotation intensity from JSON, checking the shape first,
 * then the keys, then each value. The result is handed over only if all of these pass.
 */
#include "game/movement/movement_characteristics_content.h"

#include <nlohmann/json.hpp>

#include "engine/content/json_keys.h"
#include "engine/content/value_codecs.h"

namespace game {

bool ReadValue(const nlohmann::json& value, engine::content::ParseContext& context,
               MotionHandler::MovementCharacteristicsInfo& out) {
  if (!value.is_object()) {
    context.Error(value, "expected an object with Speed and RotationIntensity, found " +
                             engine::content::Shown(value));
    return false;
  }
  bool ok = engine::content::OnlyKeys(value, {"Speed", "RotationIntensity"}, context);
  MotionHandler::MovementCharacteristicsInfo read;
  if (const auto speed = value.find("Speed"); speed != value.end()) {
    // The read stands left of && so that it runs even after an earlier failure, letting one pass
    // check both members.
    ok = engine::content::ReadValue(*speed, context, read.Speed) && ok;
  }
  if (const auto intensity = value.find("RotationIntensity"); intensity != value.end()) {
    ok = engine::content::ReadValue(*intensity, context, read.RotationIntensity) && ok;
  }
  // On failure the caller's record keeps its former values.
  if (ok) out = read;
  return ok;
}

}  // namespace game
