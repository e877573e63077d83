/*
 * Turns the slider name a script gives into the object and the screen points a finger needs.
 * FindSlideTarget settles where the finger goes down, and SliderTrackPoint places a value on the
 * track, which also serves as the first one's fallback.
 */
#include "app/slide_targets.h"

#include "engine/scene/scene_object.h"
#include "engine/services/quoted_input.h"
#include "engine/ui/rect_transform.h"
#include "engine/ui/slider.h"
#include "engine/ui/ui_raycast.h"

namespace app {

ScriptPlayer::SlideTarget FindSlideTarget(const std::string& name) {
  engine::SceneObject* object = engine::FindInterfaceObject(name);
  if (!object) return {{}, {}, "no active interface object named " + engine::QuotedInput(name)};
  const auto* slider = object->GetComponent<engine::Slider>();
  if (!slider) return {{}, {}, "interface object " + engine::QuotedInput(name) + " is not a slider"};
  const engine::RectTransform* handle = slider->handleRect.Get();
  std::optional<glm::vec2> centre = handle ? engine::ScreenCentreOf(handle->Owner()) : std::nullopt;
  // A slider without a handle, or whose handle yields no centre, is pressed at the track point of
  // its present value.
  if (!centre) centre = SliderTrackPoint(*object, slider->NormalizedValue());
  if (!centre) return {{}, {}, "slider " + engine::QuotedInput(name) + " has no rectangle"};
  return {engine::Ref<engine::SceneObject>(object), *centre, {}};
}

std::optional<glm::vec2> SliderTrackPoint(const engine::SceneObject& object, double value) {
  const engine::RectTransform* rect = object.GetComponent<engine::RectTransform>();
  if (!rect || !object.GetComponent<engine::Slider>()) return std::nullopt;
  // The slider reads a touch across its own rectangle, so the track is that rectangle's width.
  const engine::Rect area = rect->WorldRect();
  // The value is not clamped: with min.x 100 and width 200, 0.25 gives 150 but 1.5 gives 400, past
  // the right edge.
  return glm::vec2(area.min.x + static_cast<float>(value) * area.Size().x, area.Centre().y);
}

}  // namespace app
