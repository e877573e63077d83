#pragma once

#include "engine/scene/component.h"
#include "engine/scene/object.h"
#include "engine/ui/image.h"
#include "engine/ui/text.h"

namespace game {

// The shooting-accuracy bar: a low bar below 88 % and a high bar from 88 %, each filled to the percentage.
// The two image fields begin with the Cyrillic capital Es, as the authored data names them.
class ProgressBarAnimator : public engine::Component {
 public:
  void FillInProgressbarRelativeToPercentage(int percentage);

  engine::Ref<engine::Text> AccompanyingDesignation;
  engine::Ref<engine::Image> СompletionLow;
  engine::Ref<engine::Image> СompletionHigh;
};

}  // namespace game
