#pragma once

#include "engine/tween/tween_handles.h"
#include "engine/tween/tweener.h"
#include "engine/ui/graphic.h"
#include "engine/ui/image.h"

namespace engine {

// A tween of the alpha of one graphic's colour (red, green and blue stay). It is keyed by the graphic and ends
// killed once the graphic is destroyed; its functors hold only the graphic's address.
TweenHandle TweenAlpha(Tweener& tweens, Graphic& graphic, float end, float duration);

// A tween of one image's fill amount, keyed and ended like the alpha tween.
TweenHandle TweenFillAmount(Tweener& tweens, Image& image, float end, float duration);

}  // namespace engine
