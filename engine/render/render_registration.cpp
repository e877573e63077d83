#include "engine/render/render_registration.h"

#include "engine/content/registry.h"
#include "engine/render/camera.h"

namespace engine {

void RegisterRenderComponents(content::Registry& registry) {
  registry.Component<Camera>("Camera")
      .Field("fieldOfView", &Camera::fieldOfView)
      .Field("nearClip", &Camera::nearClip)
      .Field("farClip", &Camera::farClip);
}

}  // namespace engine
