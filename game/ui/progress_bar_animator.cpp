/*
 * Shows a percentage on one of two fill images, switches the other image off and sets the caption
 * that goes with the one shown.
 */
#include "game/ui/progress_bar_animator.h"

#include "engine/scene/scene_object.h"
#include "game/core/required_reference.h"

namespace game {
namespace {

constexpr int kHighAccuracyFrom = 88;

}  // namespace

void ProgressBarAnimator::FillInProgressbarRelativeToPercentage(int percentage) {
  const bool high = percentage >= kHighAccuracyFrom;
  engine::Image& shown = Required(high ? СompletionHigh : СompletionLow, high ? "СompletionHigh" : "СompletionLow");
  engine::Image& hidden = Required(high ? СompletionLow : СompletionHigh, high ? "СompletionLow" : "СompletionHigh");

  shown.Owner().SetActive(true);
  // Dividing by a float keeps the fraction: 87 fills the low bar to 0.87, 88 the high one to 0.88.
  shown.SetFillAmount(static_cast<float>(percentage) / 100.0f);
  hidden.Owner().SetActive(false);
  Required(AccompanyingDesignation, "AccompanyingDesignation").SetText(high ? "high accuracy" : "middle accuracy");
}

}  // namespace game
