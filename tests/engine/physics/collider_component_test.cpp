/*
 * Collider components on scene objects are checked through the queries of Physics, mostly rays
 * cast from the origin along +z. Creating, moving, disabling, reshaping or destroying a collider
 * has to show in the next query; of these, destruction alone needs a frame first. The last test
 * makes separate Physics instances, to cover a collider that outlives the one it joined.
 */
#include <array>
#include <cmath>
#include <cstdint>
#include <memory>

#include <glm/gtc/quaternion.hpp>
#include <gtest/gtest.h>

#include "engine/physics/box_collider.h"
#include "engine/physics/capsule_collider.h"
#include "engine/physics/physics.h"
#include "engine/physics/sphere_collider.h"
#include "engine/runtime/engine.h"
#include "support/engine_fixture.h"

namespace engine {
namespace {

constexpr float kTolerance = 1e-3f;
constexpr float kUnbounded = INFINITY;
constexpr std::uint32_t kAllLayers = 0xFFFFFFFFu;
const glm::vec3 kForward{0.0f, 0.0f, 1.0f};

class PhysicsColliderTest : public testing_support::EngineTest {
 protected:
  template <class T>
  T& AddColliderAt(glm::vec3 position, const char* name = "collider") {
    // The object is placed before the collider is added, so the collider joins at its final
    // position.
    SceneObject& object = Engine().CreateObject(name);
    object.GetTransform().SetPosition(position);
    return *object.AddComponent<T>();
  }

  // Checks on each cast that the returned flag agrees with the collider in the hit, which lets
  // tests look at the hit alone.
  PhysicsHit CastForward(glm::vec3 origin = {0, 0, 0}, std::uint32_t layerMask = kAllLayers) {
    PhysicsHit hit;
    const bool found = physics_->Raycast(origin, kForward, kUnbounded, layerMask, hit);
    EXPECT_EQ(found, hit.collider.Exists());
    return hit;
  }

  // The engine's own physics, even while a test has made another instance that new colliders join.
  Physics* physics_ = &Engine().GetPhysics();
};

TEST_F(PhysicsColliderTest, HitNamesTheColliderComponent) {
  BoxCollider& box = AddColliderAt<BoxCollider>({0, 0, 10}, "crate");
  box.SetSize(glm::vec3{2.0f});

  const PhysicsHit hit = CastForward();
  ASSERT_EQ(hit.collider.Get(), &box);
  EXPECT_EQ(hit.collider->Owner().Name(), "crate");
  // The box of size 2 at z = 10 has its near face at 9, and the normal points back at the ray.
  EXPECT_NEAR(hit.distance, 9.0f, kTolerance);
  EXPECT_NEAR(hit.point.z, 9.0f, kTolerance);
  EXPECT_NEAR(hit.normal.z, -1.0f, kTolerance);

  // Filled with stale values first, because a miss has to reset the caller's hit and not merely
  // return false.
  PhysicsHit miss{{1, 2, 3}, {0, 1, 0}, 5.0f, Ref<Collider>(&box)};
  EXPECT_FALSE(physics_->Raycast({0, 0, 0}, {0, 1, 0}, kUnbounded, kAllLayers, miss));
  EXPECT_FALSE(miss.collider.Exists());
  EXPECT_EQ(miss.distance, 0.0f);
  EXPECT_EQ(miss.point, glm::vec3{0.0f});
}

TEST_F(PhysicsColliderTest, QueriesSeeTheObjectWhereItIsNowWithoutWaitingForAFrame) {
  SphereCollider& sphere = AddColliderAt<SphereCollider>({0, 0, 10});
  Transform& transform = sphere.GetTransform();
  ASSERT_EQ(CastForward().collider.Get(), &sphere);

  transform.SetPosition({5, 0, 10});
  // No Step between the move and the cast: the ray along x = 0 must already miss.
  EXPECT_FALSE(CastForward().collider.Exists());
  EXPECT_EQ(CastForward({5, 0, 0}).collider.Get(), &sphere);

  // Moving, turning and scaling the parent carries the child's collider along.
  SceneObject& parent = Engine().CreateObject("parent");
  transform.SetParent(&parent.GetTransform(), false);
  transform.SetLocalPosition({0, 0, 2});
  sphere.SetCenter({0, 0, 1});
  parent.GetTransform().SetPosition({-3, 0, 10});
  parent.GetTransform().SetRotation(glm::angleAxis(glm::radians(90.0f), glm::vec3{0, 1, 0}));
  parent.GetTransform().SetLocalScale(glm::vec3{2.0f});
  // Local (0, 0, 2 + 1 x 1) scaled by 2 is (0, 0, 6); turned about y it points along +x: centre (3, 0, 10),
  // radius 0.5 x 2.
  const PhysicsHit hit = CastForward({3, 0, 0});
  EXPECT_EQ(hit.collider.Get(), &sphere);
  EXPECT_NEAR(hit.distance, 9.0f, kTolerance);
}

TEST_F(PhysicsColliderTest, InactiveObjectsAndDisabledCollidersTakeNoPart) {
  SphereCollider& near = AddColliderAt<SphereCollider>({0, 0, 5});
  SphereCollider& far = AddColliderAt<SphereCollider>({0, 0, 10});
  SceneObject& nearObject = near.Owner();

  nearObject.SetActive(false);
  EXPECT_EQ(CastForward().collider.Get(), &far);
  // The pose has to be taken up on joining again: the near side is then at 3 - 0.5 = 2.5.
  nearObject.GetTransform().SetPosition({0, 0, 3});  // moved while out of the world
  nearObject.SetActive(true);
  EXPECT_EQ(CastForward().collider.Get(), &near);
  EXPECT_NEAR(CastForward().distance, 2.5f, kTolerance);

  near.SetEnabled(false);
  EXPECT_EQ(CastForward().collider.Get(), &far);
  near.SetEnabled(true);
  EXPECT_EQ(CastForward().collider.Get(), &near);

  SceneObject& parent = Engine().CreateObject("parent");
  nearObject.GetTransform().SetParent(&parent.GetTransform());
  parent.SetActive(false);
  EXPECT_EQ(CastForward().collider.Get(), &far);
  // Switched back on so that the miss after the destruction cannot be put down to the inactive
  // parent.
  parent.SetActive(true);

  // Destruction takes effect at the end of the frame.
  Engine().Destroy(nearObject);
  Step();
  EXPECT_EQ(CastForward().collider.Get(), &far);
}

TEST_F(PhysicsColliderTest, ColliderIsOnItsObjectsLayer) {
  BoxCollider& box = AddColliderAt<BoxCollider>({0, 0, 10});
  EXPECT_TRUE(CastForward({0, 0, 0}, 1u << 0).collider.Exists());

  // Masks hold one bit per layer, and a new object is on layer 0. The change has to reach a
  // collider already taking part.
  box.Owner().SetLayer(5);
  EXPECT_FALSE(CastForward({0, 0, 0}, 1u << 0).collider.Exists());
  EXPECT_EQ(CastForward({0, 0, 0}, 1u << 5).collider.Get(), &box);
}

TEST_F(PhysicsColliderTest, ShapeSettersReshapeAColliderTakingPart) {
  CapsuleCollider& capsule = AddColliderAt<CapsuleCollider>({0, 0, 10});
  // Upright with radius 0.5, the capsule starts at 10 - 0.5.
  EXPECT_NEAR(CastForward().distance, 9.5f, kTolerance);

  capsule.SetRadius(1.0f);
  EXPECT_NEAR(CastForward().distance, 9.0f, kTolerance);
  capsule.SetDirection(CapsuleCollider::Z);
  capsule.SetHeight(4.0f);
  // Height includes the round ends: lying along z, a height of 4 reaches 2 towards the ray, so 10
  // - 2 = 8. Were the ends extra, the radius of 1 would make it 7.
  EXPECT_NEAR(CastForward().distance, 8.0f, kTolerance);

  // Changed while disabled, the shape applies on joining again.
  capsule.SetEnabled(false);
  capsule.SetHeight(6.0f);
  capsule.SetEnabled(true);
  EXPECT_NEAR(CastForward().distance, 7.0f, kTolerance);
}

TEST_F(PhysicsColliderTest, OverlapBoxFillsTheCallersBufferInJoiningOrder) {
  SphereCollider& first = AddColliderAt<SphereCollider>({0.5f, 0, 0});
  SphereCollider& second = AddColliderAt<SphereCollider>({-0.5f, 0, 0});
  SphereCollider& third = AddColliderAt<SphereCollider>({0, 0.5f, 0});
  AddColliderAt<SphereCollider>({10, 0, 0});

  std::array<Ref<Collider>, 2> two;
  // All of the first three spheres overlap, but the result is capped at the buffer's two slots,
  // filled by those that joined first. The quaternion is written w first, so this is no rotation.
  EXPECT_EQ(physics_->OverlapBox({0, 0, 0}, glm::vec3{1.0f}, {1, 0, 0, 0}, kAllLayers, two), 2);
  EXPECT_EQ(two[0].Get(), &first);
  EXPECT_EQ(two[1].Get(), &second);

  std::array<Ref<Collider>, 4> four;
  // A marker in the last slot shows whether the query writes past the two it finds, now that first
  // has moved away.
  four[3] = Ref<Collider>(&first);
  first.GetTransform().SetPosition({10, 0, 0});
  EXPECT_EQ(physics_->OverlapBox({0, 0, 0}, glm::vec3{1.0f}, {1, 0, 0, 0}, kAllLayers, four), 2);
  EXPECT_EQ(four[0].Get(), &second);
  EXPECT_EQ(four[1].Get(), &third);
  EXPECT_FALSE(four[2].Exists());
  EXPECT_EQ(four[3].Get(), &first) << "entries past the count are left alone";
}

TEST_F(PhysicsColliderTest, AColliderWhosePhysicsWentFirstJoinsTheNextWhenEnabledAgain) {
  auto standalone = std::make_unique<Physics>();  // the latest made is current: the collider joins it
  SphereCollider& sphere = AddColliderAt<SphereCollider>({0, 0, 10});
  // The collider now outlives the world it joined, so the radius change and the disabling that
  // follow must work without one.
  standalone.reset();
  sphere.SetRadius(2.0f);  // with no world left to reshape
  sphere.SetEnabled(false);
  EXPECT_FALSE(CastForward().collider.Exists()) << "it never took part in the engine's physics";

  auto next = std::make_unique<Physics>();
  // Enabling joins the physics current at that moment, which is next, and brings the stored radius
  // along: 10 - 2 = 8.
  sphere.SetEnabled(true);
  PhysicsHit hit;
  ASSERT_TRUE(next->Raycast({0, 0, 0}, kForward, kUnbounded, kAllLayers, hit));
  EXPECT_EQ(hit.collider.Get(), &sphere);
  EXPECT_NEAR(hit.distance, 8.0f, kTolerance) << "with the radius set while it was out";

  // Destroyed while next still exists, so the collider has to leave that world, as the final cast
  // shows.
  Engine().Destroy(sphere.Owner());
  Step();
  EXPECT_FALSE(next->Raycast({0, 0, 0}, kForward, kUnbounded, kAllLayers, hit));
}

}  // namespace
}  // namespace engine
