#include "game/camera/camera_registration.h"

#include "engine/content/registry.h"
#include "game/camera/camera_fade_out.h"

namespace game {

void RegisterCameraComponents(engine::content::Registry& registry) {
  registry.Component<CameraFadeOut>("CameraFadeOut")
      .Field("Background", &CameraFadeOut::Background)
      .Field("Duration", &CameraFadeOut::Duration)
      .Event("SceneIsFadeInEvent", &CameraFadeOut::SceneIsFadeInEvent)
      .Event("SceneIsFadeOutEvent", &CameraFadeOut::SceneIsFadeOutEvent)
      .Operation("FadeIn", &CameraFadeOut::FadeIn)
      .Operation("FadeOut", &CameraFadeOut::FadeOut);
}

}  // namespace game
