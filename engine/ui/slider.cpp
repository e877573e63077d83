/*
 * Turns a finger position or a given number into the slider's value and moves the fill and handle
 * to match. Presses, drags and the public setters all end in Set, which stores the value and
 * updates the visuals before it tells listeners.
 */
#include "engine/ui/slider.h"

#include <algorithm>
#include <cmath>

#include "engine/scene/scene_object.h"
#include "engine/ui/rect_transform.h"

namespace engine {

void Slider::SetMinValue(float value) {
  minValue_ = value;
  Set(value_, true);
  // Needed even when Set returns early: a value of 5 in 0..10 stays 5 when the minimum becomes 4,
  // yet its fraction drops from 0.5 to about 0.17.
  UpdateVisuals();
}

void Slider::SetMaxValue(float value) {
  maxValue_ = value;
  Set(value_, true);
  UpdateVisuals();
}

void Slider::SetWholeNumbers(bool value) {
  wholeNumbers_ = value;
  Set(value_, true);
}

void Slider::SetValue(float value) { Set(value, true); }

void Slider::SetValueWithoutNotify(float value) { Set(value, false); }

float Slider::NormalizedValue() const {
  if (minValue_ == maxValue_) return 0.0f;
  return std::clamp((value_ - minValue_) / (maxValue_ - minValue_), 0.0f, 1.0f);
}

void Slider::SetNormalizedValue(float value) {
  if (std::isnan(value)) return;
  SetValue(minValue_ + (maxValue_ - minValue_) * std::clamp(value, 0.0f, 1.0f));
}

void Slider::Awake() { UpdateVisuals(); }

void Slider::OnPointerDown(glm::vec2 screenPoint) { SetFromScreenPoint(screenPoint); }

void Slider::OnDrag(glm::vec2 screenPoint) { SetFromScreenPoint(screenPoint); }

void Slider::Set(float value, bool notify) {
  if (std::isnan(value)) return;
  // std::clamp needs its lower bound first, so reversed bounds are sorted here.
  float clamped = std::clamp(value, std::min(minValue_, maxValue_), std::max(minValue_, maxValue_));
  if (wholeNumbers_) clamped = std::nearbyint(clamped);
  if (clamped == value_) return;
  value_ = clamped;
  UpdateVisuals();
  if (!notify) return;
  const float announced = value_;  // listeners see this value even if one of them sets another
  onValueChanged.Raise(announced);
}

void Slider::SetFromScreenPoint(glm::vec2 screenPoint) {
  const RectTransform* rect = GetComponent<RectTransform>();
  if (!rect) return;
  const Rect area = rect->WorldRect();
  if (area.Size().x <= 0.0f) return;
  // Over a rectangle from x 100 to 300, a finger at 150 gives 0.25 and one at 350 is clamped to 1.
  SetNormalizedValue((screenPoint.x - area.min.x) / area.Size().x);
}

void Slider::UpdateVisuals() const {
  const float t = NormalizedValue();
  if (RectTransform* fill = fillRect.Get()) {
    fill->anchorMin.x = 0.0f;
    fill->anchorMax.x = t;
  }
  if (RectTransform* handle = handleRect.Get()) {
    handle->anchorMin.x = t;
    handle->anchorMax.x = t;
  }
}

}  // namespace engine
