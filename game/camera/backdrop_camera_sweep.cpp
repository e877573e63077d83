#include "game/camera/backdrop_camera_sweep.h"

#include <cmath>

#include <glm/gtc/constants.hpp>
#include <glm/gtc/quaternion.hpp>

#include "engine/runtime/engine.h"
#include "engine/scene/transform.h"

namespace game {

void BackdropCameraSweep::Start() {
  _offsetFromFocus = GetTransform().Position() - Focus;
  PlaceAt(0.0f);
}

void BackdropCameraSweep::Update() {
  _elapsed += GetEngine().DeltaTime();
  // Kept within one period, so that the angle stays exact however long the screen is shown.
  if (Period > 0.0f) _elapsed = std::fmod(_elapsed, Period);
  PlaceAt(_elapsed);
}

void BackdropCameraSweep::PlaceAt(float seconds) {
  const float swing = Period > 0.0f ? std::sin(glm::two_pi<float>() * seconds / Period) : 0.0f;
  const glm::quat turn = glm::angleAxis(glm::radians(ArcDegrees * swing), glm::vec3(0.0f, 1.0f, 0.0f));
  const glm::vec3 position = Focus + turn * _offsetFromFocus;
  GetTransform().SetPositionAndRotation(position, engine::LookRotation(Focus - position));
}

}  // namespace game
