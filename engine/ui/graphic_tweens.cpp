#include "engine/ui/graphic_tweens.h"

namespace engine {

TweenHandle TweenAlpha(Tweener& tweens, Graphic& graphic, float end, float duration) {
  Graphic* target = &graphic;
  return tweens.FloatTo(
      {target, {}, graphic.LifetimeToken()}, [target] { return target->color.a; },
      [target](float value) { target->color.a = value; }, end, duration);
}

}  // namespace engine
