#pragma once

#include "engine/scene/object.h"
#include "engine/ui/selectable.h"
#include "engine/ui/ui_event.h"

namespace engine {

class RectTransform;

// A horizontal control holding a value between a minimum and a maximum, growing from left to right. A press
// sets the value from where the finger is across the slider's rectangle and a drag keeps following it, also
// outside the rectangle. Every change of the value raises onValueChanged with the new value.
class Slider : public Selectable {
 public:
  using ValueChangedEvent = UIEvent<float>;

  ValueChangedEvent onValueChanged;
  // Optional parts that show the value: the fill's right anchor and the handle's horizontal anchors follow the
  // normalised value.
  Ref<RectTransform> fillRect;
  Ref<RectTransform> handleRect;

  float MinValue() const { return minValue_; }
  float MaxValue() const { return maxValue_; }
  bool WholeNumbers() const { return wholeNumbers_; }
  // Each keeps the value inside the new bounds, announcing it if that changes it.
  void SetMinValue(float value);
  void SetMaxValue(float value);
  void SetWholeNumbers(bool value);

  float Value() const { return value_; }
  // Clamped to the bounds (whichever way round they are) and, with whole numbers, rounded to the nearest whole
  // number, halves to even. Raises onValueChanged only when the value changes; a value that is not a number is
  // ignored.
  void SetValue(float value);
  // The same without raising the event, for authored starting values.
  void SetValueWithoutNotify(float value);

  // 0 at the minimum, 1 at the maximum; 0 when both are equal.
  float NormalizedValue() const;
  void SetNormalizedValue(float value);

 protected:
  void Awake() override;
  void OnPointerDown(glm::vec2 screenPoint) override;
  void OnDrag(glm::vec2 screenPoint) override;

 private:
  void Set(float value, bool notify);
  void SetFromScreenPoint(glm::vec2 screenPoint);
  void UpdateVisuals() const;

  float minValue_ = 0.0f;
  float maxValue_ = 1.0f;
  bool wholeNumbers_ = false;
  float value_ = 0.0f;
};

}  // namespace engine
