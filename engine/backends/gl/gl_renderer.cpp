// GL backend: the frame. (see gl_renderer.h)

#include "engine/backends/gl/gl_renderer.h"

#include <stdexcept>

#include <epoxy/gl.h>

#include "engine/backends/gl/font_locator.h"
#include "engine/backends/gl/interface_renderer.h"
#include "engine/backends/gl/particle_renderer.h"
#include "engine/backends/gl/scene_renderer.h"
#include "engine/render/camera.h"
#include "engine/render/render_world.h"
#include "engine/render/screen.h"
#include "engine/runtime/engine.h"
#include "engine/scene/scene_object.h"

namespace engine {

namespace {

std::filesystem::path ResolveFont(const std::filesystem::path& given) {
  if (!given.empty()) return given;
  if (std::optional<std::filesystem::path> found = FindDejaVuSans()) return *found;
  throw std::runtime_error(
      "the DejaVu Sans font is missing: install fonts-dejavu-core (DejaVuSans.ttf was looked for in the XDG font "
      "folders and below /usr/share/fonts)");
}

const SceneEnvironment* ActiveEnvironment(const Engine& engine) {
  for (const SceneEnvironment* environment : engine.GetRenderWorld().Environments()) {
    if (environment->Owner().GetScene() == &engine.ActiveScene()) return environment;
  }
  return nullptr;
}

}  // namespace

GlRenderer::GlRenderer(GlApi api, const RendererOptions& options)
    : options_(options),
      scene_(std::make_unique<SceneRenderer>(api)),
      particles_(std::make_unique<ParticleRenderer>(api)),
      interface_(std::make_unique<InterfaceRenderer>(api, ResolveFont(options.fontPath), options.textCacheBytes)) {}

GlRenderer::~GlRenderer() = default;

void GlRenderer::Render(const Engine& engine) {
  stats_ = {};
  const glm::ivec2 screen(Screen::Width(), Screen::Height());
  glViewport(0, 0, screen.x, screen.y);

  if (const Camera* camera = Camera::Main()) {
    const SceneEnvironment* environment = ActiveEnvironment(engine);
    stats_.drawCalls += scene_->Draw(engine.GetRenderWorld(), environment ? *environment : defaultEnvironment_,
                                     *camera, screen, options_.quality);
    // Last of the 3D view, after the blended meshes too: particles test against the depth but write none, so
    // anything drawn after them would cover those in front of it.
    particles_->Draw(engine.GetParticleEffects(), *camera);
    stats_.drawCalls += particles_->DrawCalls();
    scene_->FinishView();
    // The view may have been drawn smaller than the window.
    glViewport(0, 0, screen.x, screen.y);
  } else {
    glClearColor(options_.clearColour.r, options_.clearColour.g, options_.clearColour.b, 1.0f);
    glClear(GL_COLOR_BUFFER_BIT | GL_DEPTH_BUFFER_BIT);
  }

  glDisable(GL_DEPTH_TEST);
  glEnable(GL_BLEND);
  // The framebuffer's alpha stays opaque so that screenshots and compositors see what is shown.
  glBlendFuncSeparate(GL_SRC_ALPHA, GL_ONE_MINUS_SRC_ALPHA, GL_ZERO, GL_ONE);
  interface_->Draw(screen);
  stats_.drawCalls += interface_->DrawCalls();
}

}  // namespace engine
