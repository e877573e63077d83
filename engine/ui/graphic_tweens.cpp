/*
 * Builds tweens that read and write one value of a graphic through a captured address, tied to its
 * lifetime token.
 */
#include "engine/ui/graphic_tweens.h"

namespace engine {

TweenHandle TweenAlpha(Tweener& tweens, Graphic& graphic, float end, float duration) {
  Graphic* target = &graphic;
  return tweens.FloatTo(
      {target, {}, graphic.LifetimeToken()}, [target] { return target->color.a; },
      [target](float value) { target->color.a = value; }, end, duration);
}

// Each step goes through the clamping setter, so an interpolated 1.2 is stored as 1.
TweenHandle TweenFillAmount(Tweener& tweens, Image& image, float end, float duration) {
  Image* target = &image;
  return tweens.FloatTo(
      {target, {}, image.LifetimeToken()}, [target] { return target->FillAmount(); },
      [target](float value) { target->SetFillAmount(value); }, end, duration);
}

}  // namespace engine
