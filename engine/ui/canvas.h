#pragma once

#include <functional>
#include <vector>

#include <glm/vec2.hpp>

#include "engine/scene/component.h"
#include "engine/ui/rect.h"

namespace engine {

// The root of an interface drawn over the screen. Content is laid out in canvas units at a reference resolution;
// the canvas scales them to the screen, so world positions inside it are screen pixels (origin bottom left).
//
// Scaling follows the screen's width and height in log space: scale = 2^lerp(log2(w / refW), log2(h / refH),
// matchWidthOrHeight). With the default match of 0.5 a screen twice as wide but as high as the reference scales
// by sqrt(2). A root canvas drives its own transform (centred on the screen, unrotated, at that scale); a canvas
// inside another one is laid out as an ordinary rectangle of its parent.
class Canvas : public Component {
 public:
  glm::vec2 referenceResolution{1920.0f, 1080.0f};
  float matchWidthOrHeight = 0.5f;  // 0 follows the width, 1 the height
  int sortingOrder = 0;             // root canvases draw in ascending order, ties in the order they were enabled

  // 1 while the screen or the reference resolution is empty.
  float ScaleFactor() const;
  // The screen in canvas units.
  glm::vec2 Size() const;
  // No enabled canvas above it.
  bool IsRoot() const;

  // Places the transform of a root canvas on the screen and returns the rectangle its children are laid out in
  // (canvas units, around the centre).
  Rect Apply() const;

  // Enabled root canvases, first drawn first.
  static std::vector<Canvas*> RootsInDrawOrder();
  // The same one by one, without a buffer, for drawing every frame.
  static void ForEachRootInDrawOrder(const std::function<void(Canvas&)>& visit);

 protected:
  void OnEnable() override;
  void OnDisable() override;
  // Keeps every rectangle below in step with the screen and with moves of their transforms.
  void Update() override;
};

}  // namespace engine
