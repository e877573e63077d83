#pragma once

#include <glm/glm.hpp>

#include "engine/scene/component.h"

namespace game {

// The start screen's drifting view: swings its object slowly to and fro on a level arc about `Focus`, at the
// distance and height it was authored at, always looking at the focus. The swing eases at both ends (a sine of
// game time), so the view never jerks; one swing there and back takes `Period` seconds.
class BackdropCameraSweep : public engine::Component {
 public:
  // The world point the view keeps looking at.
  glm::vec3 Focus{0.0f};
  // How far the arc reaches to either side of the authored place, in degrees about the focus.
  float ArcDegrees = 10.0f;
  // Seconds for one swing there and back; 0 or less holds the view still at the authored place.
  float Period = 40.0f;

 protected:
  // Takes the authored place as the middle of the arc.
  void Start() override;
  void Update() override;

 private:
  void PlaceAt(float seconds);

  glm::vec3 _offsetFromFocus{0.0f};
  float _elapsed = 0.0f;
};

}  // namespace game
