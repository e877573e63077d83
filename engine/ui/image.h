#pragma once

#include <string>

#include "engine/ui/graphic.h"

namespace engine {

// A picture (or a plain colour without a sprite) filling its rectangle, cut from the left to the fill amount.
class Image : public Graphic {
 public:
  std::string sprite;  // the renderer's name for the picture; empty draws the colour alone

  float FillAmount() const { return fillAmount_; }
  // Clamped to 0..1; a value that is not a number empties the image.
  void SetFillAmount(float value);

 private:
  float fillAmount_ = 1.0f;
};

}  // namespace engine
