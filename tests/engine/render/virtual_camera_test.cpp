/*
 * Checks how a virtual camera drives the main camera: after each engine step the main camera
 * should hold the view's world pose and field of view, plus the offset of a noise component on the
 * same object. The fixture builds both cameras, and the tests change the virtual one, step, and
 * compare. Others cover which of several virtual cameras is chosen, what remains when none is
 * active, and the lookup while objects are still being set up.
 */
#include "engine/render/virtual_camera.h"

#include <gtest/gtest.h>
#include <glm/gtc/quaternion.hpp>

#include "engine/render/camera.h"
#include "engine/render/camera_noise.h"
#include "engine/scene/transform.h"
#include "support/quiet_engine_test.h"

namespace {

using engine::CameraNoise;
using engine::VirtualCamera;

// A main camera at the origin, and a virtual camera on a rig that is turned and moved, so that the view's
// world pose differs from its local one.
class VirtualCameraTest : public testing_support::QuietEngineTest {
 protected:
  VirtualCameraTest() {
    engine::SceneObject& mainObject = Engine().CreateObject("Main Camera");
    mainObject.SetTag("MainCamera");
    main = mainObject.AddComponent<engine::Camera>();
    rig = &Engine().CreateObject("Rig").GetTransform();
    rig->SetPosition({2.0f, 1.0f, -3.0f});
    rig->SetEulerAngles({0.0f, 30.0f, 0.0f});
    engine::SceneObject& view = Engine().CreateObject("View", rig);
    view.GetTransform().SetLocalPosition({0.0f, 1.6f, 0.2f});
    view.GetTransform().SetLocalEulerAngles({10.0f, 0.0f, 0.0f});
    virtualCamera = view.AddComponent<VirtualCamera>();
    virtualCamera->fieldOfView = 45.0f;
  }

  const engine::Transform& View() const { return virtualCamera->GetTransform(); }
  const engine::Transform& MainPose() const { return main->GetTransform(); }

  void ExpectMainAtView(float tolerance) const {
    const glm::vec3 position = MainPose().Position() - View().Position();
    EXPECT_LE(glm::length(position), tolerance);
    // A quaternion and its negative are the same rotation, so the sign of the dot product is
    // dropped; 1 then means equal.
    EXPECT_GE(std::abs(glm::dot(MainPose().Rotation(), View().Rotation())), 1.0f - tolerance);
  }

  // Plain pointers to objects that the engine owns; the fixture never deletes them.
  engine::Camera* main = nullptr;
  engine::Transform* rig = nullptr;
  VirtualCamera* virtualCamera = nullptr;
};

TEST_F(VirtualCameraTest, TheMainCameraTakesTheViewsWorldPoseAndFieldOfViewEveryFrame) {
  Step();
  ExpectMainAtView(1e-6f);
  EXPECT_EQ(main->fieldOfView, 45.0f);

  // Only the parent moves, so the main camera follows only if the view's world position is used.
  rig->SetPosition({-5.0f, 0.0f, 8.0f});
  virtualCamera->fieldOfView = 25.0f;
  Step();
  ExpectMainAtView(1e-6f);
  EXPECT_EQ(main->fieldOfView, 25.0f);
  // What the projection cannot take stays on the virtual camera only.
  virtualCamera->fieldOfView = 0.0f;
  Step();
  // The main camera gets the narrowest angle allowed in place of zero, while the virtual camera
  // keeps the value it was given.
  EXPECT_EQ(main->fieldOfView, engine::VirtualCameras::kNarrowestFieldOfView);
  EXPECT_EQ(virtualCamera->fieldOfView, 0.0f);
}

TEST_F(VirtualCameraTest, WithoutAnActiveVirtualCameraTheMainCameraStaysPut) {
  virtualCamera->Owner().SetActive(false);
  main->GetTransform().SetPosition({0.0f, 0.0f, -10.0f});
  Step();
  EXPECT_EQ(MainPose().Position(), glm::vec3(0.0f, 0.0f, -10.0f));
  // No step has run with the virtual camera active, so its 45 degrees never reached the main
  // camera.
  EXPECT_EQ(main->fieldOfView, 60.0f);
}

TEST_F(VirtualCameraTest, ZeroGainsLeaveExactlyTheViewsPose) {
  CameraNoise& noise = *virtualCamera->Owner().AddComponent<CameraNoise>();
  noise.AmplitudeGain = 0.0f;
  noise.FrequencyGain = 0.0f;
  Step(30);
  EXPECT_EQ(noise.PositionOffset(), glm::vec3(0.0f));
  EXPECT_EQ(noise.RotationOffset(), glm::vec3(0.0f));
  ExpectMainAtView(1e-6f);

  noise.AmplitudeGain = 1.0f;
  noise.FrequencyGain = 1.0f;
  Step(30);
  // Far above the tolerance used for the still view, so the shake has really arrived at the main
  // camera.
  EXPECT_GT(glm::length(MainPose().Position() - View().Position()), 1e-4f);
  // The offset is in the view's own axes.
  EXPECT_EQ(MainPose().Position(), View().Position() + View().Rotation() * noise.PositionOffset());
}

TEST_F(VirtualCameraTest, TheFirstActiveCameraInSceneOrderIsFoundAndFollowed) {
  VirtualCamera* second = Engine().CreateObject("Second").AddComponent<VirtualCamera>();
  second->GetTransform().SetPosition({0.0f, 9.0f, 0.0f});
  CameraNoise* noise = second->Owner().AddComponent<CameraNoise>();
  // Without shake the main camera can be compared exactly with this camera's position.
  noise->AmplitudeGain = 0.0f;
  EXPECT_EQ(VirtualCamera::FirstActive(Engine()), virtualCamera);
  EXPECT_EQ(virtualCamera->Noise(), nullptr);
  EXPECT_EQ(second->Noise(), noise);

  // Switching off the parent takes the view below it out as well.
  rig->Owner().SetActive(false);
  EXPECT_EQ(VirtualCamera::FirstActive(Engine()), second);
  Step();
  EXPECT_EQ(MainPose().Position(), glm::vec3(0.0f, 9.0f, 0.0f));
  // Back in front: scene order decides, not the order of enabling.
  rig->Owner().SetActive(true);
  EXPECT_EQ(VirtualCamera::FirstActive(Engine()), virtualCamera);
  Step();
  ExpectMainAtView(1e-6f);

  // Disables just the component; its object stays active, and the camera must be passed over all
  // the same.
  virtualCamera->SetEnabled(false);
  EXPECT_EQ(VirtualCamera::FirstActive(Engine()), second);
  Engine().Destroy(second->Owner());
  Step(2);
  EXPECT_EQ(VirtualCamera::FirstActive(Engine()), nullptr);
  // With no virtual camera left, the main camera keeps the last pose it was given.
  EXPECT_EQ(MainPose().Position(), glm::vec3(0.0f, 9.0f, 0.0f));
}

// Looks the camera up in its creation step, as set-up code does.
class CameraFinder : public engine::Component {
 public:
  VirtualCamera* found = nullptr;

 protected:
  void Awake() override { found = VirtualCamera::FirstActive(GetEngine()); }
};

TEST_F(VirtualCameraTest, ACameraBelowTheLookingObjectIsFoundBeforeItWakes) {
  // Takes the fixture's camera out, so that only the one created below can be found.
  virtualCamera->Owner().SetActive(false);
  CameraFinder* finder = nullptr;
  VirtualCamera* child = nullptr;
  {
    // Holds back Awake until the scope ends. Without it the finder would wake as soon as it is
    // added, before the camera below it exists, and find nothing.
    engine::Engine::ConstructionScope scope(Engine());
    engine::SceneObject& holder = Engine().CreateObject("Holder");
    finder = holder.AddComponent<CameraFinder>();
    child = Engine().CreateObject("Lens", &holder.GetTransform()).AddComponent<VirtualCamera>();
  }
  EXPECT_EQ(finder->found, child);
}

TEST_F(VirtualCameraTest, AViewBelowTheMainCameraDoesNotChaseItself) {
  virtualCamera->GetTransform().SetParent(&main->GetTransform(), false);
  virtualCamera->Owner().AddComponent<CameraNoise>();
  // If the main camera copied the pose of a view attached to itself, it would carry the view along
  // and move by the same offset again in each step. Twenty steps would turn that into a large
  // drift.
  Step(20);
  EXPECT_EQ(MainPose().Position(), glm::vec3(0.0f));
  EXPECT_EQ(MainPose().Rotation(), glm::quat(1.0f, 0.0f, 0.0f, 0.0f));
}

}  // namespace
