#pragma once

#include <string>

#include "engine/ui/graphic.h"

namespace engine {

// Where a label sits inside its rectangle.
enum class TextAlignment {
  UpperLeft,
  UpperCenter,
  UpperRight,
  MiddleLeft,
  MiddleCenter,
  MiddleRight,
  LowerLeft,
  LowerCenter,
  LowerRight,
};

// A text label. Labels are not raycast targets unless made so: a caption over empty screen leaves the screen
// empty for a tap.
class Text : public Graphic {
 public:
  Text() {
    color = glm::vec4(0.0f, 0.0f, 0.0f, 1.0f);
    raycastTarget = false;
  }

  std::string text;
  int fontSize = 14;  // canvas units
  TextAlignment alignment = TextAlignment::UpperLeft;
};

}  // namespace engine
