#pragma once

#include <string>

#include "engine/ui/graphic.h"

namespace engine {

// What an image draws inside its rectangle. Every shape but Rectangle is drawn by the renderer from its outline
// alone, centred in the rectangle and sized by its smaller side (RoundedRectangle fills the whole rectangle); the
// icons point right or stand upright as drawn here.
enum class ImageShape {
  Rectangle,
  RoundedRectangle,  // corners of cornerRadius
  Circle,
  Ring,         // a circle's rim, thickness wide
  Crosshair,    // a ring with four ticks and a centre dot
  Cross,        // an X, to strike through another icon
  Triangle,     // pointing right, as a play sign
  Chevron,      // pointing right
  EnemyMarker,  // a round badge with a point on its right
  Speaker,
  Vibration,  // a phone between shaking lines
  Gear,
};

// A picture (or a plain colour without a sprite) filling its rectangle, cut from the left to the fill amount.
// The cut keeps a shape where it is: a half-filled circle is the circle's left half.
class Image : public Graphic {
 public:
  std::string sprite;  // the renderer's name for the picture; empty draws the colour alone
  ImageShape shape = ImageShape::Rectangle;
  float cornerRadius = 0.0f;  // canvas units, for RoundedRectangle
  float thickness = 0.15f;    // of lines and rims, as a share of the shape's radius

  float FillAmount() const { return fillAmount_; }
  // Clamped to 0..1; a value that is not a number empties the image.
  void SetFillAmount(float value);

 private:
  float fillAmount_ = 1.0f;
};

}  // namespace engine
