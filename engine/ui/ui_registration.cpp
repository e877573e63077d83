/*
 * Ties the names used in authored content to the widgets' members. A field is given as a member
 * pointer, a property as a setter, so that writing it also runs the setter's clamping, layout or
 * bounds check. Events and operations expose what content can listen to and call.
 */
#include "engine/ui/ui_registration.h"

#include "engine/content/registry.h"
#include "engine/ui/button.h"
#include "engine/ui/canvas.h"
#include "engine/ui/event_system.h"
#include "engine/ui/image.h"
#include "engine/ui/rect_transform.h"
#include "engine/ui/slider.h"
#include "engine/ui/text.h"

namespace engine {

void RegisterInterfaceWidgets(content::Registry& registry) {
  // The rows are written by hand: a new alignment needs an entry here as well as in the enum.
  registry.Enum<TextAlignment>("TextAlignment", {{"UpperLeft", TextAlignment::UpperLeft},
                                                 {"UpperCenter", TextAlignment::UpperCenter},
                                                 {"UpperRight", TextAlignment::UpperRight},
                                                 {"MiddleLeft", TextAlignment::MiddleLeft},
                                                 {"MiddleCenter", TextAlignment::MiddleCenter},
                                                 {"MiddleRight", TextAlignment::MiddleRight},
                                                 {"LowerLeft", TextAlignment::LowerLeft},
                                                 {"LowerCenter", TextAlignment::LowerCenter},
                                                 {"LowerRight", TextAlignment::LowerRight}});

  // The strings are separate from the enumerators, so renaming an enumerator in code leaves the
  // authored name as it was, while changing a string breaks content that uses it.
  registry.Enum<ImageShape>("ImageShape", {{"Rectangle", ImageShape::Rectangle},
                                           {"RoundedRectangle", ImageShape::RoundedRectangle},
                                           {"Circle", ImageShape::Circle},
                                           {"Ring", ImageShape::Ring},
                                           {"Crosshair", ImageShape::Crosshair},
                                           {"Cross", ImageShape::Cross},
                                           {"Triangle", ImageShape::Triangle},
                                           {"Chevron", ImageShape::Chevron},
                                           {"EnemyMarker", ImageShape::EnemyMarker},
                                           {"Speaker", ImageShape::Speaker},
                                           {"Vibration", ImageShape::Vibration},
                                           {"Gear", ImageShape::Gear}});

  registry.Component<Canvas>("Canvas")
      .Field("referenceResolution", &Canvas::referenceResolution)
      .Field("matchWidthOrHeight", &Canvas::matchWidthOrHeight)
      .Field("sortingOrder", &Canvas::sortingOrder);

  // The anchored position goes through its setter, which forgets the last placement and lays the
  // rectangle out at once. It stands last so that this layout already sees the authored anchors,
  // pivot and size. In a parent spanning x 0 to 200, with anchors and pivot at 0.5, an anchored x
  // of 30 puts the pivot at 130.
  registry.Component<RectTransform>("RectTransform")
      .Field("anchorMin", &RectTransform::anchorMin)
      .Field("anchorMax", &RectTransform::anchorMax)
      .Field("pivot", &RectTransform::pivot)
      .Field("sizeDelta", &RectTransform::sizeDelta)
      .Property("anchoredPosition", &RectTransform::SetAnchoredPosition);

  // The fill amount is private and reached through its clamping setter, so an authored 1.5 becomes
  // 1. The colour and the raycast flag are inherited from Graphic, which has no declaration of its
  // own here, so each graphic widget lists them itself.
  registry.Component<Image>("Image")
      .Field("color", &Image::color)
      .Field("raycastTarget", &Image::raycastTarget)
      .Field("sprite", &Image::sprite)
      .Field("shape", &Image::shape)
      .Field("cornerRadius", &Image::cornerRadius)
      .Field("thickness", &Image::thickness)
      .Property("fillAmount", &Image::SetFillAmount);

  // The text uses the setter that raises no event, so a starting text is not announced as a
  // change. The constructor turns the raycast flag off, so a label meant to stop touches has to
  // switch it on.
  registry.Component<Text>("Text")
      .Property("text", &Text::SetTextWithoutNotify)
      .Field("fontSize", &Text::fontSize)
      .Field("color", &Text::color)
      .Field("alignment", &Text::alignment)
      .Field("outlineColor", &Text::outlineColor)
      .Field("outlineWidth", &Text::outlineWidth)
      .Field("shadowColor", &Text::shadowColor)
      .Field("shadowOffset", &Text::shadowOffset)
      .Field("raycastTarget", &Text::raycastTarget)
      .Event("textChanged", &Text::textChanged);

  // The interactable flag comes from Selectable, and the slider lists it again for itself.
  registry.Component<Button>("Button")
      .Field("interactable", &Button::interactable)
      .Event("onClick", &Button::onClick)
      .Operation("Click", &Button::Click);

  // Fields are written in this order: the bounds before the starting value, and the event last, so that authored
  // listeners do not hear the value being pulled into the bounds while loading.
  registry.Component<Slider>("Slider")
      .Field("interactable", &Slider::interactable)
      .Property("minValue", &Slider::SetMinValue)
      .Property("maxValue", &Slider::SetMaxValue)
      .Property("wholeNumbers", &Slider::SetWholeNumbers)
      .Property("value", &Slider::SetValueWithoutNotify)
      .Field("fillRect", &Slider::fillRect)
      .Field("handleRect", &Slider::handleRect)
      .Event("onValueChanged", &Slider::onValueChanged);

  // It has no authored fields: its presses and touches are run-time state that starts out empty.
  registry.Component<EventSystem>("EventSystem");
}

}  // namespace engine
