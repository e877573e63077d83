#pragma once

#include "engine/render/mesh_renderer.h"
#include "engine/scene/component.h"
#include "engine/scene/object.h"

namespace engine {

// Fades out a decal (a bullet mark, a scorch) drawn by the MeshRenderer on its own object: for `Lifetime` minus
// `FadeTime` seconds of scaled game time the renderer keeps the tint alpha it was authored with, then the alpha
// falls linearly to 0 at `Lifetime`. Every enabling starts the life over with the authored alpha, so a decal
// reused from a pool shows afresh. Without a MeshRenderer it does nothing.
class DecalFade final : public Component {
 public:
  float Lifetime = 5.0f;  // seconds until it is gone
  float FadeTime = 1.0f;  // seconds of fading at the end of its life; at most the whole life

  // The share of the authored alpha shown `elapsed` seconds into the life.
  float Opacity(float elapsed) const;

 protected:
  void Awake() override;
  void OnEnable() override;
  void Update() override;

 private:
  void Show();

  Ref<MeshRenderer> renderer_;
  float authoredAlpha_ = 1.0f;
  float elapsed_ = 0.0f;
};

}  // namespace engine
