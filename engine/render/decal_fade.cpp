#include "engine/render/decal_fade.h"

#include <algorithm>

#include "engine/runtime/engine.h"

namespace engine {

float DecalFade::Opacity(float elapsed) const {
  const float lifetime = std::max(Lifetime, 0.0f);
  if (!(elapsed < lifetime)) return 0.0f;
  // A fade longer than the life starts with it, so the decal never appears already faded.
  const float fade = std::clamp(FadeTime, 0.0f, lifetime);
  const float left = lifetime - elapsed;
  return left >= fade ? 1.0f : left / fade;
}

void DecalFade::Awake() {
  renderer_ = Ref<MeshRenderer>(GetComponent<MeshRenderer>());
  if (const MeshRenderer* renderer = renderer_.Get()) authoredAlpha_ = renderer->tint.a;
}

void DecalFade::OnEnable() {
  elapsed_ = 0.0f;
  Show();
}

void DecalFade::Update() {
  elapsed_ += GetEngine().DeltaTime();
  Show();
}

void DecalFade::Show() {
  if (MeshRenderer* renderer = renderer_.Get()) renderer->tint.a = authoredAlpha_ * Opacity(elapsed_);
}

}  // namespace engine
