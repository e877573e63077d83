/*
 * Draws a lit scene and an interface panel through an OpenGL ES 3.0 context and compares chosen
 * pixels with colours worked out by hand. The suite opens its window with the ES option on, and
 * each test then gets a quality level, one environment and one main camera. Meshes and the panel
 * go in first, a frame is read back, and world points are turned into pixels through that same
 * camera. Each test runs once at high and once at low quality.
 */
#include <memory>
#include <ostream>
#include <string>

#include <gtest/gtest.h>

#include "engine/render/camera.h"
#include "engine/render/material.h"
#include "engine/render/mesh_renderer.h"
#include "engine/render/renderer.h"
#include "engine/render/scene_environment.h"
#include "engine/ui/image.h"
#include "support/gl_fixture.h"

namespace engine {
// Failure messages name the quality rather than dump its bytes.
void PrintTo(RenderQuality quality, std::ostream* out) { *out << RenderQualityName(quality); }
}  // namespace engine

namespace {

using engine::PrimitiveMesh;
using engine::RenderQuality;
using engine::RgbImage;
using platform_testing::Near;
using platform_testing::PixelAt;
using platform_testing::Shown;
using platform_testing::ToPixel;

// The renderer in an OpenGL ES context, as a phone gives it.
class GlesFrameTest : public platform_testing::GlTest, public testing::WithParamInterface<RenderQuality> {
 protected:
  static void SetUpTestSuite() {
    engine::WindowOptions options = platform_testing::TestWindow(kWidth, kHeight);
    options.gles = true;
    OpenWindow(options);
  }

  void SetUp() override {
    GlTest::SetUp();
    // A skip in the base only ends the base's own SetUp, so it has to be checked again here. After
    // a skip environment_ and camera_ stay null.
    if (IsSkipped()) return;
    ASSERT_EQ(window_->Api(), engine::GlApi::Gles30);
    renderer_->SetQuality(GetParam());
    environment_ = Engine().CreateObject("Environment").AddComponent<engine::SceneEnvironment>();
    // The sun straight down, a little even ambient, no fog.
    environment_->SunDirection = {0, -1, 0};
    environment_->SunColour = glm::vec4(1.0f);
    environment_->SunIntensity = 1.0f;
    environment_->AmbientSky = environment_->AmbientGround = glm::vec4(0.2f, 0.2f, 0.2f, 1.0f);
    environment_->AmbientIntensity = 1.0f;
    // The farthest probe is about 40 units from the camera, so fog that starts at 900 leaves its
    // colour alone.
    environment_->FogStart = 900.0f;
    environment_->FogEnd = 1000.0f;
    engine::SceneObject& camera = Engine().CreateObject("Camera");
    camera.SetTag("MainCamera");
    camera_ = camera.AddComponent<engine::Camera>();
    camera.GetTransform().SetPosition({0, 4, -10});
    camera.GetTransform().SetEulerAngles({20, 0, 0});
  }
  void TearDown() override {
    // The quality is a setting on the renderer, so it goes back to High before the base tears
    // down. The check covers a test that never got a renderer.
    if (renderer_) renderer_->SetQuality(RenderQuality::High);
    GlTest::TearDown();
  }

  void MakeMesh(PrimitiveMesh mesh, glm::vec3 colour, glm::vec3 position, glm::vec3 scale) {
    auto material = std::make_shared<engine::Material>();
    material->Colour = glm::vec4(colour, 1.0f);
    material->Shininess = 0.0f;
    engine::SceneObject& object = Engine().CreateObject("Mesh");
    object.GetTransform().SetPosition(position);
    object.GetTransform().SetLocalScale(scale);
    auto* renderer = object.AddComponent<engine::MeshRenderer>();
    renderer->mesh = mesh;
    renderer->material = std::move(material);
  }

  // The screen point is truncated to a whole pixel, so probes should sit well inside a surface and
  // not on its edge.
  RgbImage::Pixel At(const RgbImage& frame, glm::vec3 world) const {
    const glm::vec3 p = camera_->WorldToScreenPoint(world);
    return PixelAt(frame, static_cast<int>(p.x), static_cast<int>(p.y));
  }

  engine::SceneEnvironment* environment_ = nullptr;
  engine::Camera* camera_ = nullptr;
};

// A lit box on a ground as wide as a level's: both show their sRGB-encoded lit colour, as through desktop GL, and
// so does an interface panel over them.
TEST_P(GlesFrameTest, ALitBoxOnAWideGroundShowsItsColoursAsThroughDesktopGl) {
  const glm::vec3 ground(0.7f, 0.6f, 0.4f), box(0.8f, 0.3f, 0.1f);
  MakeMesh(PrimitiveMesh::Plane, ground, {0, 0, 0}, {400, 1, 400});
  MakeMesh(PrimitiveMesh::Box, box, {0, 1, 0}, glm::vec3(2.0f));
  engine::SceneObject& canvas = MakeCanvas();
  MakeRect(canvas, {4, 4}, {24, 24}).Owner().AddComponent<engine::Image>()->color = {0.5f, 0.25f, 0.75f, 1.0f};
  const RgbImage frame = Frame();
  // Both surfaces face straight up into the sun, so they get 1.0 from it and 0.2 from the ambient.
  // The brightest channel becomes 0.8 * 1.2 = 0.96, which stays below 1 and so does not clip.
  const glm::vec3 lit = glm::vec3(1.2f);  // the sun's full light and the ambient
  EXPECT_TRUE(Near(At(frame, {0, 2, 0}), Shown(box * lit))) << "the box's top";
  EXPECT_TRUE(Near(At(frame, {-3, 0, -2}), Shown(ground * lit))) << "the ground near the camera";
  EXPECT_TRUE(Near(At(frame, {6, 0, 30}), Shown(ground * lit))) << "the ground far away";
  // The panel is not lit, so its colour is compared without the factor and without Shown.
  EXPECT_TRUE(Near(PixelAt(frame, 14, 14), ToPixel({0.5f, 0.25f, 0.75f}))) << "the panel";
}

INSTANTIATE_TEST_SUITE_P(BothQualities, GlesFrameTest, testing::Values(RenderQuality::High, RenderQuality::Low),
                         [](const testing::TestParamInfo<RenderQuality>& info) {
                           // These names become the suffix of the test names, where GoogleTest
                           // would otherwise put an index.
                           return std::string(info.param == RenderQuality::High ? "High" : "Low");
                         });

}  // namespace
