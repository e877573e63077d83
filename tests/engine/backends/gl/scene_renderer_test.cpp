/*
 * Renders small scenes through the GL renderer and checks the pixels and draw-call counts that
 * come out. The fixture sets up a plain light and a tagged camera; a test then adds meshes, calls
 * Frame() for an image and compares the pixels at projected world points with expected colours.
 * World points are projected with the camera's present pose, so the camera must not move between a
 * frame and the look-ups in it. Draw-call counts belong to the last frame, so they are read after
 * the Frame() they are about. Tests that loop destroy their objects and step the engine before the
 * next round.
 */
#include <cmath>
#include <memory>
#include <string>
#include <vector>

#include <epoxy/gl.h>
#include <gtest/gtest.h>

#include "engine/backends/gl/scene_renderer.h"
#include "engine/render/camera.h"
#include "engine/render/material.h"
#include "engine/render/mesh_renderer.h"
#include "engine/render/scene_environment.h"
#include "engine/ui/image.h"
#include "support/gl_fixture.h"

namespace {

using engine::MeshRenderer;
using engine::PrimitiveMesh;
using engine::RenderQuality;
using engine::RgbImage;
using platform_testing::Near;
using platform_testing::PixelAt;
using platform_testing::Shown;
using platform_testing::ToPixel;

// The sum runs over all three channels, so two pixels can be ordered by light whatever their hue.
int Brightness(RgbImage::Pixel p) { return int{p.r} + int{p.g} + int{p.b}; }

// Tests reach the engine's objects through plain pointers and references here. The scene objects
// own the components, so nothing in the fixture frees them, and a test that destroys an owner must
// stop using the pointer.
class SceneRendererTest : public platform_testing::GlTest {
 protected:
  void SetUp() override {
    GlTest::SetUp();
    // A skip in the base SetUp returns only from that function, so without this check the lines
    // below would run with no renderer.
    if (IsSkipped()) return;
    renderer_->SetQuality(RenderQuality::High);
    environment_ = Engine().CreateObject("Environment").AddComponent<engine::SceneEnvironment>();
    // A plain light: a white sun straight along +z, no ambient, no fog.
    environment_->SunDirection = {0, 0, 1};
    environment_->SunColour = glm::vec4(1.0f);
    environment_->SunIntensity = 1.0f;
    environment_->AmbientIntensity = 0.0f;
    // The fog starts far behind the surfaces whose colours are compared, so it leaves them
    // unchanged until a test brings it closer.
    environment_->FogStart = 500.0f;
    environment_->FogEnd = 600.0f;
    MakeCamera({0, 0, -5}, {0, 0, 0});
  }
  void TearDown() override {
    // TearDown also runs after a skipped SetUp, when the renderer may be null. High is put back
    // because several tests finish in Low.
    if (renderer_) renderer_->SetQuality(RenderQuality::High);
    GlTest::TearDown();
  }

  // Called once per test, from SetUp. Tests that need another view move this camera, since a
  // second call would leave two objects tagged MainCamera.
  void MakeCamera(glm::vec3 position, glm::vec3 euler) {
    engine::SceneObject& object = Engine().CreateObject("Camera");
    object.SetTag("MainCamera");
    camera_ = object.AddComponent<engine::Camera>();
    object.GetTransform().SetPosition(position);
    object.GetTransform().SetEulerAngles(euler);
  }

  // With no shininess a test can expect colour times light, without a highlight on top. Handing
  // one returned material to several meshes is what lets them share a batch.
  static std::shared_ptr<engine::Material> MakeMaterial(glm::vec3 colour, bool unlit = false) {
    auto material = std::make_shared<engine::Material>();
    material->Colour = glm::vec4(colour, 1.0f);
    material->Shininess = 0.0f;
    material->Unlit = unlit;
    return material;
  }

  // The component is returned by reference so that a test can still set its tint or castShadows,
  // or reach Owner() to destroy the object.
  MeshRenderer& MakeMesh(PrimitiveMesh mesh, std::shared_ptr<const engine::Material> material, glm::vec3 position,
                         glm::vec3 scale = glm::vec3(1.0f)) {
    engine::SceneObject& object = Engine().CreateObject("Mesh");
    object.GetTransform().SetPosition(position);
    object.GetTransform().SetLocalScale(scale);
    auto* renderer = object.AddComponent<MeshRenderer>();
    renderer->mesh = mesh;
    renderer->material = std::move(material);
    return *renderer;
  }

  // The cast cuts towards zero, so a coordinate of -0.5 becomes pixel 0. The result is not clipped
  // to the frame; a caller whose points may fall outside has to test the range first.
  glm::ivec2 ScreenPixel(glm::vec3 world) const {
    const glm::vec3 p = camera_->WorldToScreenPoint(world);
    return {static_cast<int>(p.x), static_cast<int>(p.y)};
  }
  RgbImage::Pixel At(const RgbImage& frame, glm::vec3 world) const {
    const glm::ivec2 pixel = ScreenPixel(world);
    return PixelAt(frame, pixel.x, pixel.y);
  }
  int DrawCalls() const { return renderer_->LastFrameStats().drawCalls; }

  engine::SceneEnvironment* environment_ = nullptr;
  engine::Camera* camera_ = nullptr;
};

// The probed face looks along -z, so its sunlight is the cosine between the sun's direction and
// +z, and nothing when the sun is behind it.
TEST_F(SceneRendererTest, ABoxShowsItsColourAsTheSunAndTheAmbientLightIt) {
  struct Case {
    const char* what;
    glm::vec3 sunDirection;
    float ambient;  // the same from sky and ground
    bool unlit;
    float expectedLight;
    // The default scale puts the front face at z = -1, where the probes are. A case that sets its
    // own scale must keep z at 2.
    glm::vec3 scale = glm::vec3(2.0f);
  };
  // Sixty degrees gives the direction (0.87, 0, 0.5) and so half the light. The negative x scale
  // reverses the winding of the triangles and the 6 stretches the face sideways; neither may
  // change the light on it.
  const std::vector<Case> cases{
      {"sun straight onto the face", {0, 0, 1}, 0.0f, false, 1.0f},
      {"sun at sixty degrees", {std::sin(glm::radians(60.0f)), 0, std::cos(glm::radians(60.0f))}, 0.0f, false, 0.5f},
      {"sun behind it, no ambient", {0, 0, -1}, 0.0f, false, 0.0f},
      {"sun behind it, ambient", {0, 0, -1}, 0.4f, false, 0.4f},
      {"unlit", {0, 0, -1}, 0.0f, true, 1.0f},
      {"mirrored", {0, 0, 1}, 0.0f, false, 1.0f, {-2, 2, 2}},
      {"stretched", {std::sin(glm::radians(60.0f)), 0, std::cos(glm::radians(60.0f))}, 0.0f, false, 0.5f, {6, 2, 2}},
  };
  const glm::vec3 colour(0.8f, 0.4f, 0.1f);
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    environment_->SunDirection = c.sunDirection;
    // Sky and ground get the same colour so that the ambient part does not depend on which way a
    // face looks.
    environment_->AmbientSky = environment_->AmbientGround = glm::vec4(c.ambient, c.ambient, c.ambient, 1.0f);
    environment_->AmbientIntensity = 1.0f;
    MeshRenderer& box = MakeMesh(PrimitiveMesh::Box, MakeMaterial(colour, c.unlit), {0, 0, 0}, c.scale);
    const RgbImage frame = Frame();
    EXPECT_TRUE(Near(At(frame, {0, 0, -1}), Shown(colour * c.expectedLight)));
    // A second point near the corner of the face, which reaches from -1 to 1, shows that the light
    // is even across it.
    EXPECT_TRUE(Near(At(frame, {0.7f, -0.7f, -1}), Shown(colour * c.expectedLight)));
    // The next case puts its box in the same place, so this one has to go first.
    Engine().Destroy(box.Owner());
    Step();
  }
}

TEST_F(SceneRendererTest, MeshesShowWhereTheMainCameraProjectsThem) {
  camera_->Owner().GetTransform().SetPosition({0, 1, -5});
  camera_->Owner().GetTransform().SetEulerAngles({5, -10, 0});
  // The empty view must be taken after the camera is posed and before the mesh exists: a pixel
  // counts as drawn when it differs from this frame.
  const RgbImage sky = Frame();
  MakeMesh(PrimitiveMesh::Box, MakeMaterial({0.9f, 0.1f, 0.1f}), {2, 1, 5});
  // A box of size 1 centred on z = 5 has its near face at 4.5.
  const glm::vec3 face(2, 1, 4.5f);
  const RgbImage frame = Frame();
  const auto drawn = [&](glm::vec3 world) {
    const glm::ivec2 p = ScreenPixel(world);
    return !Near(PixelAt(frame, p.x, p.y), PixelAt(sky, p.x, p.y));
  };
  EXPECT_TRUE(drawn(face));
  // The face reaches 0.5 from its centre, so 0.35 is inside it and 1.2 is clear of the box. Trying
  // both signs on both axes catches a view that is shifted, mirrored or wrongly scaled.
  for (float dx : {-0.35f, 0.35f}) EXPECT_TRUE(drawn(face + glm::vec3(dx, 0, 0))) << dx;
  for (float dx : {-1.2f, 1.2f}) EXPECT_FALSE(drawn(face + glm::vec3(dx, 0, 0))) << dx;
  for (float dy : {-0.35f, 0.35f}) EXPECT_TRUE(drawn(face + glm::vec3(0, dy, 0))) << dy;
  for (float dy : {-1.2f, 1.2f}) EXPECT_FALSE(drawn(face + glm::vec3(0, dy, 0))) << dy;

  // Without a main camera there is no 3D view at all, only the clear colour.
  camera_->Owner().SetTag("Untagged");
  const RgbImage bare = Frame();
  // Removing the tag leaves the camera component in place, so ScreenPixel can still project with
  // it.
  EXPECT_TRUE(Near(PixelAt(bare, ScreenPixel(face).x, ScreenPixel(face).y), ToPixel(engine::RendererOptions{}.clearColour)));
}

// Both orders of creation must give the same picture, which shows that depth decides and not the
// order of drawing.
TEST_F(SceneRendererTest, TheNearerObjectHidesTheOneBehindWhicheverCameFirst) {
  const glm::vec3 red(0.9f, 0.0f, 0.0f), green(0.0f, 0.9f, 0.0f);
  for (bool nearFirst : {true, false}) {
    SCOPED_TRACE(nearFirst ? "near one made first" : "far one made first");
    std::vector<engine::SceneObject*> made;
    const auto makeNear = [&] { made.push_back(&MakeMesh(PrimitiveMesh::Sphere, MakeMaterial(red, true), {0, 0, 0}).Owner()); };
    const auto makeFar = [&] { made.push_back(&MakeMesh(PrimitiveMesh::Box, MakeMaterial(green, true), {0, 0, 3}, glm::vec3(4.0f)).Owner()); };
    if (nearFirst) {
      makeNear();
      makeFar();
    } else {
      makeFar();
      makeNear();
    }
    const RgbImage frame = Frame();
    EXPECT_TRUE(Near(At(frame, {0, 0, -0.5f}), Shown(red)));
    // The box's front face is at z = 3 - 2 = 1. The line from the camera to this point passes z =
    // 0 at x = 1.2 * 5 / 6 = 1, well clear of the sphere's radius of 0.5.
    EXPECT_TRUE(Near(At(frame, {1.2f, 0, 1}), Shown(green)));
    for (engine::SceneObject* object : made) Engine().Destroy(*object);
    Step();
  }
}

// A ground with a box hovering over it, the sun slanting down towards +x: the shadow falls beside the box.
class ShadowTest : public SceneRendererTest {
 protected:
  void SetUp() override {
    SceneRendererTest::SetUp();
    if (IsSkipped()) return;
    camera_->Owner().GetTransform().SetPosition({0, 6, -8});
    camera_->Owner().GetTransform().SetEulerAngles({35, 0, 0});
    // The light moves one unit towards +x for each unit it falls, so a caster at height 2 shades
    // the ground 2 units to its +x side.
    environment_->SunDirection = {1, -1, 0};
    // Some ambient light keeps shaded ground above black, so a shadow is a darker ground and not a
    // missing one.
    environment_->AmbientSky = environment_->AmbientGround = glm::vec4(0.15f, 0.15f, 0.15f, 1.0f);
    environment_->AmbientIntensity = 1.0f;
    MakeMesh(PrimitiveMesh::Plane, MakeMaterial({0.7f, 0.7f, 0.7f}), {0, 0, 0}, {30, 1, 30});
  }
};

TEST_F(ShadowTest, ACasterDarkensTheGroundBelowTheSunAtHighQualityOnly) {
  MakeMesh(PrimitiveMesh::Box, MakeMaterial({0.2f, 0.2f, 0.8f}), {0, 2, 0});
  // The box is centred at height 2 over the origin, so its shadow is centred on x = 2. The lit
  // point mirrors it on the side towards the sun.
  const glm::vec3 inShadow(2, 0, 0), lit(-2, 0, 0);
  const RgbImage high = Frame();
  // The lit ground gets about 0.15 + cos 45° = 0.86 of its colour and the shaded ground 0.15,
  // which leaves room under the limit of 60 percent. Multiplying before dividing keeps the integer
  // arithmetic from losing the fraction.
  EXPECT_LT(Brightness(At(high, inShadow)), Brightness(At(high, lit)) * 6 / 10);
  renderer_->SetQuality(RenderQuality::Low);
  const RgbImage low = Frame();
  EXPECT_TRUE(Near(At(low, inShadow), At(low, lit)));
  // Lowering the quality may take away the shadow but must not change ground that was lit anyway.
  EXPECT_TRUE(Near(At(low, lit), At(high, lit)));
}

// Low quality draws no shadows, so it serves as the reference: wherever the high quality frame
// differs, the ground is shading itself or the box casts after all.
TEST_F(ShadowTest, ANonCasterLeavesNoShadowAndTheLitGroundHasNoAcne) {
  MakeMesh(PrimitiveMesh::Box, MakeMaterial({0.2f, 0.2f, 0.8f}), {0, 2, 0}).castShadows = false;
  const RgbImage high = Frame();
  renderer_->SetQuality(RenderQuality::Low);
  const RgbImage low = Frame();
  int compared = 0;
  for (float x = -6.0f; x <= 6.0f; x += 0.5f) {
    for (float z = -3.0f; z <= 6.0f; z += 0.5f) {
      if (std::abs(x) < 2.5f) continue;  // the box and what it hides
      const glm::ivec2 p = ScreenPixel({x, 0, z});
      if (p.x < 0 || p.y < 0 || p.x >= kWidth || p.y >= kHeight) continue;
      ++compared;
      // ASSERT stops at the first bad point, which is enough to locate a fault that would
      // otherwise be reported for hundreds of points.
      ASSERT_TRUE(Near(PixelAt(high, p.x, p.y), PixelAt(low, p.x, p.y))) << "at " << x << ", " << z;
    }
  }
  // Points outside the frame are skipped, so this keeps the test from passing with hardly any
  // compared. The grid offers at most 16 * 19 = 304.
  EXPECT_GT(compared, 100);
}

TEST_F(SceneRendererTest, FogFadesDistantObjectsTowardsTheFogColour) {
  environment_->FogStart = 10.0f;
  environment_->FogEnd = 30.0f;
  environment_->FogColour = {0.2f, 0.6f, 0.9f, 1.0f};
  // From the origin a face's z is its depth. The half-faded face lies on the view axis, where
  // depth and straight-line distance are the same.
  camera_->Owner().GetTransform().SetPosition({0, 0, 0});
  const glm::vec3 colour(0.9f, 0.3f, 0.1f);
  const auto material = MakeMaterial(colour);
  // Faces at 5 m, 20 m (half way into the fog) and 40 m.
  MakeMesh(PrimitiveMesh::Box, material, {-1.5f, 0, 5.5f});
  MakeMesh(PrimitiveMesh::Box, material, {0, 0, 20.5f}, glm::vec3(1.0f));
  // A box of size 10 centred on z = 45 has its face at 40. The three boxes stand at different
  // angles from the camera, so none hides another.
  MakeMesh(PrimitiveMesh::Box, material, {12, 0, 45}, glm::vec3(10.0f));
  const RgbImage frame = Frame();
  const glm::vec3 fog(environment_->FogColour);
  EXPECT_TRUE(Near(At(frame, {-1.5f, 0, 5}), Shown(colour)));
  // (20 - 10) / (30 - 10) = 0.5. The colours are mixed before Shown is applied, so red is (0.9 +
  // 0.2) / 2 = 0.55 at that stage.
  EXPECT_TRUE(Near(At(frame, {0, 0, 20}), Shown(glm::mix(colour, fog, 0.5f))));
  EXPECT_TRUE(Near(At(frame, {12, 0, 40}), Shown(fog)));
}

TEST_F(SceneRendererTest, AnObjectOutsideTheViewCostsNoDrawCall) {
  renderer_->SetQuality(RenderQuality::Low);  // no shadow map, whose view reaches round the camera
  MakeMesh(PrimitiveMesh::Box, MakeMaterial({0.5f, 0.5f, 0.5f}), {0, 0, 0});
  Frame();
  const int one = DrawCalls();
  EXPECT_EQ(one, 2) << "the sky and one batch";
  // These meshes need a material of their own: sharing the first one's would let a mesh that was
  // not culled join its batch without raising the count.
  const auto other = MakeMaterial({0.1f, 0.9f, 0.1f});
  MakeMesh(PrimitiveMesh::Box, other, {0, 0, -12});   // behind the camera
  MakeMesh(PrimitiveMesh::Box, other, {40, 0, 5});    // far to its right
  MakeMesh(PrimitiveMesh::Sphere, other, {0, 0, 1500});  // beyond its far clip
  Frame();
  EXPECT_EQ(DrawCalls(), one);
  // The control: the same material in view does add a call, so the unchanged count above came from
  // culling.
  MakeMesh(PrimitiveMesh::Box, other, {1, 0, 0});
  Frame();
  EXPECT_EQ(DrawCalls(), one + 1);
}

TEST_F(SceneRendererTest, MoreMeshesOfOneMaterialAddNoDrawCalls) {
  for (RenderQuality quality : {RenderQuality::High, RenderQuality::Low}) {
    SCOPED_TRACE(engine::RenderQualityName(quality));
    renderer_->SetQuality(quality);
    const auto material = MakeMaterial({0.5f, 0.5f, 0.5f});
    std::vector<engine::SceneObject*> made{&MakeMesh(PrimitiveMesh::Box, material, {0, 0, 0}).Owner()};
    Frame();
    // The count for one box differs between the qualities, so it is measured here and not written
    // down.
    const int one = DrawCalls();
    for (int i = 0; i < 40; ++i) {
      // Eight columns by five rows at z = 4, the last one (i = 39) at (3.5, 2).
      made.push_back(&MakeMesh(PrimitiveMesh::Box, material, {(i % 8) - 3.5f, (i / 8) - 2.0f, 4.0f}, glm::vec3(0.4f)).Owner());
    }
    const RgbImage frame = Frame();
    EXPECT_EQ(DrawCalls(), one);
    // An equal count could also mean that the boxes were dropped. The last box's face is at z =
    // 3.8 and ends at y = 2.2, so the second point looks past it.
    EXPECT_FALSE(Near(At(frame, {3.5f, 2.0f, 3.8f}), At(frame, {3.5f, 2.6f, 3.8f}))) << "the last box is drawn";
    // Another mesh of the same material is another batch, and another caster batch at high quality.
    made.push_back(&MakeMesh(PrimitiveMesh::Sphere, material, {1, 1, 0}).Owner());
    Frame();
    EXPECT_EQ(DrawCalls(), one + (quality == RenderQuality::High ? 2 : 1));
    for (engine::SceneObject* object : made) Engine().Destroy(*object);
    Step();
  }
}

TEST_F(SceneRendererTest, TranslucentMeshesBlendOverWhatIsBehindThemFarthestFirst) {
  MakeMesh(PrimitiveMesh::Box, MakeMaterial({1, 0, 0}, true), {0, 0, 4}, glm::vec3(4.0f));
  // Made nearest first: drawn farthest first all the same, without hiding one another.
  MakeMesh(PrimitiveMesh::Box, MakeMaterial({0, 0, 1}, true), {0, 0, 0}).tint.a = 0.5f;
  MakeMesh(PrimitiveMesh::Box, MakeMaterial({0, 1, 0}, true), {0.6f, 0, 1.5f}).tint.a = 0.5f;
  const RgbImage frame = Frame();
  // Through this point blue lies over green over red, which leaves 0.5 blue, 0.25 green and 0.25
  // red. In the opposite order green would be the strongest, and if the nearer box hid the farther
  // one there would be no green.
  const RgbImage::Pixel both = At(frame, {0.3f, 0, 1});
  EXPECT_GT(both.r, 40);
  EXPECT_GT(both.g, 40);
  EXPECT_GT(both.b, both.g) << "the nearer one is on top";
  EXPECT_GT(both.g, both.r / 2);
  // One translucent layer over the red: half of each, whichever way the framebuffer encodes.
  const RgbImage::Pixel greenOverRed = At(frame, {0.9f, 0, 1});
  EXPECT_NEAR(greenOverRed.r, greenOverRed.g, 3);
  EXPECT_EQ(greenOverRed.b, 0);
}

TEST_F(SceneRendererTest, TheInterfaceKeepsItsAuthoredColoursOverTheScene) {
  MakeMesh(PrimitiveMesh::Box, MakeMaterial({0.9f, 0.9f, 0.9f}), {0, 0, 0}, glm::vec3(3.0f));
  engine::SceneObject& canvas = MakeCanvas();
  auto* image = MakeRect(canvas, {60, 40}, {100, 80}).Owner().AddComponent<engine::Image>();
  image->color = {0.5f, 0.25f, 0.75f, 1.0f};
  const RgbImage frame = Frame();
  // The expected value comes from ToPixel, not from Shown as for scene materials: an interface
  // colour must reach the frame as written.
  EXPECT_TRUE(Near(PixelAt(frame, 80, 60), ToPixel({0.5f, 0.25f, 0.75f})));
}

TEST_F(SceneRendererTest, EdgesAreSmoothedAtHighQualityOnly) {
  GLint samples = 0;
  glGetIntegerv(GL_MAX_SAMPLES, &samples);
  if (samples < 4) GTEST_SKIP() << "this device has no multisampling";
  const RgbImage sky = Frame();
  // The tilt makes the edges cut across pixels. An upright box could have its edges on pixel
  // borders, with nothing to blend.
  MakeMesh(PrimitiveMesh::Box, MakeMaterial({1, 1, 1}, true), {0, 0, 0}, glm::vec3(2.0f))
      .GetTransform()
      .SetEulerAngles({0, 0, 17});
  // Pixels that are neither the sky nor the box: the blend of the two along the box's slanted edges.
  const auto blendedPixels = [&](const RgbImage& frame) {
    int blended = 0;
    for (int y = 0; y < kHeight; ++y) {
      for (int x = 0; x < kWidth; ++x) {
        const RgbImage::Pixel p = PixelAt(frame, x, y);
        // A pixel counts only if it is close to neither colour, so the sky frame has to come from
        // the same camera pose.
        blended += !Near(p, PixelAt(sky, x, y)) && !Near(p, ToPixel({1, 1, 1}));
      }
    }
    return blended;
  };
  EXPECT_GT(blendedPixels(Frame()), 40);
  renderer_->SetQuality(RenderQuality::Low);
  EXPECT_EQ(blendedPixels(Frame()), 0);
}

TEST_F(SceneRendererTest, TheSkyIsTheActiveScenesEnvironmentsElseTheDefaults) {
  // From here on environment_ must not be used.
  Engine().Destroy(environment_->Owner());
  const RgbImage defaults = Frame();
  engine::Scene& other = Engine().CreateScene("Other", 7);
  auto* elsewhere = Engine().CreateObjectIn(other, "Environment").AddComponent<engine::SceneEnvironment>();
  // With top and horizon alike the sky is one colour, so the height of the probed pixel does not
  // matter.
  elsewhere->SkyTop = elsewhere->SkyHorizon = {0.8f, 0.1f, 0.1f, 1.0f};
  const RgbImage inactive = Frame();
  const glm::ivec2 middle(kWidth / 2, kHeight / 2);
  EXPECT_TRUE(Near(PixelAt(inactive, middle.x, middle.y), PixelAt(defaults, middle.x, middle.y)));
  // Without this the comparison above would prove nothing, as the defaults might happen to look
  // like the other scene's sky.
  EXPECT_FALSE(Near(PixelAt(defaults, middle.x, middle.y), Shown({0.8f, 0.1f, 0.1f})));
  Engine().SetActiveScene(other);
  const RgbImage active = Frame();
  EXPECT_TRUE(Near(PixelAt(active, middle.x, middle.y), Shown({0.8f, 0.1f, 0.1f})));
}

// Constructing the renderer is the whole test: a shader that is refused has to surface as an
// exception from the constructor.
TEST_F(SceneRendererTest, ItsShadersAlsoCompileAsGlslEs) {
  // A desktop context of GL 4.3 or later compiles GLSL ES 3.00 too (Mesa's does): what a phone would be given.
  EXPECT_NO_THROW(engine::SceneRenderer{engine::GlApi::Gles30});
}

}  // namespace
