#pragma once

#include <string>
#include <utility>

#include "engine/ui/graphic.h"
#include "engine/ui/ui_event.h"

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
// empty for a tap. Its text is written through one setter, so that a change can be heard.
class Text : public Graphic {
 public:
  using TextChangedEvent = UIEvent<std::string>;

  Text() {
    color = glm::vec4(0.0f, 0.0f, 0.0f, 1.0f);
    raycastTarget = false;
  }

  // Raised with the new text by every SetText that changes it.
  TextChangedEvent textChanged;
  int fontSize = 14;  // canvas units
  TextAlignment alignment = TextAlignment::UpperLeft;
  // A rim of outlineColor around the glyphs, outlineWidth canvas units wide, and below both a copy of the glyphs
  // in shadowColor moved by shadowOffset canvas units: they keep a label legible on any background. Each fades
  // with the text's own alpha; a width of 0 or a transparent colour draws none.
  glm::vec4 outlineColor{0.0f};
  float outlineWidth = 0.0f;
  glm::vec4 shadowColor{0.0f};
  glm::vec2 shadowOffset{0.0f};

  const std::string& GetText() const { return text_; }
  // Raises textChanged only when the text differs from the one shown.
  void SetText(std::string value);
  // The same without raising the event, for authored starting texts.
  void SetTextWithoutNotify(std::string value) { text_ = std::move(value); }

 private:
  std::string text_;
};

}  // namespace engine
