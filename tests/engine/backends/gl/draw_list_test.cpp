/*
 * Checks how DrawList turns the world's mesh renderers into batches for instanced drawing. A
 * gather drops what the view cannot see, groups the rest, and lays the instances out so that each
 * batch is the range from first over count. Opaque batches come first, the nearest leading, and
 * blended ones follow from the farthest. The same list is refilled by each gather, so results are
 * read before the next one. Shadow casters have a gather of their own, with simpler groups.
 */
#include "engine/backends/gl/draw_list.h"

#include <memory>
#include <vector>

#include <glm/gtc/matrix_transform.hpp>
#include <gtest/gtest.h>

#include "engine/render/primitive_meshes.h"
#include "engine/render/render_world.h"
#include "support/engine_fixture.h"

namespace {

using engine::MeshBatch;
using engine::MeshRenderer;
using engine::PrimitiveMesh;

// A view from the origin along +z (the engine's forward), as a camera's matrices give it.
glm::mat4 ViewAlongZ() {
  const glm::mat4 view = glm::scale(glm::mat4(1.0f), glm::vec3(1.0f, 1.0f, -1.0f));
  return glm::perspectiveRH_NO(glm::radians(60.0f), 1.0f, 0.3f, 100.0f) * view;
}

class DrawListTest : public testing_support::EngineTest {
 protected:
  // Adds an object with one renderer and returns it, so that a test can still change its scale,
  // tint or shadow flag before gathering.
  MeshRenderer& Make(PrimitiveMesh mesh, std::shared_ptr<const engine::Material> material, glm::vec3 position,
                     float alpha = 1.0f) {
    engine::SceneObject& object = Engine().CreateObject("Mesh");
    object.GetTransform().SetPosition(position);
    auto* renderer = object.AddComponent<MeshRenderer>();
    renderer->mesh = mesh;
    renderer->material = std::move(material);
    renderer->tint.a = alpha;
    return *renderer;
  }
  // `pixelsPerMetre` 0 shows every curved mesh at its coarsest, so that distances split no group.
  const engine::DrawList& Visible(float pixelsPerMetre = 0.0f) {
    list_.GatherVisible(Engine().GetRenderWorld().MeshRenderers(), ViewAlongZ(), glm::vec3(0.0f), pixelsPerMetre);
    return list_;
  }

  // Two default materials, told apart by address alone. What makes a mesh blended in these tests
  // is a tint alpha below 1, not the material.
  std::shared_ptr<engine::Material> stone_ = std::make_shared<engine::Material>();
  std::shared_ptr<engine::Material> glass_ = std::make_shared<engine::Material>();
  engine::DrawList list_;
};

// The groups' nearest instances lie about 5, 5.1, 5.4 and 9.1 m from the eye, so ordering by
// nearness gives the order of creation here. Five renderers make four batches, as the two plain
// stone boxes share one.
TEST_F(DrawListTest, GroupsByMeshAndMaterialInTheOrderTheyCame) {
  Make(PrimitiveMesh::Box, stone_, {0, 0, 5});
  Make(PrimitiveMesh::Sphere, stone_, {1, 0, 5});
  Make(PrimitiveMesh::Box, glass_, {2, 0, 5});
  Make(PrimitiveMesh::Box, stone_, {-1, 0, 9});
  // Mirrored, its faces turn the other way: a batch of its own.
  Make(PrimitiveMesh::Box, stone_, {1, 0, 9}).GetTransform().SetLocalScale({-1, 1, 1});
  const engine::DrawList& list = Visible();
  ASSERT_EQ(list.Batches().size(), 4u);
  EXPECT_TRUE(list.Batches()[3].mirrored);
  EXPECT_FALSE(list.Batches()[0].mirrored);
  const MeshBatch& boxes = list.Batches()[0];
  EXPECT_EQ(boxes.mesh, PrimitiveMesh::Box);
  EXPECT_EQ(boxes.material, stone_.get());
  EXPECT_EQ(boxes.count, 2);
  EXPECT_EQ(list.Batches()[1].mesh, PrimitiveMesh::Sphere);
  EXPECT_EQ(list.Batches()[2].material, glass_.get());
  ASSERT_EQ(list.Instances().size(), 5u);
  // Each batch's instances are its own renderers, nearest first.
  EXPECT_EQ(glm::vec3(list.Instances()[static_cast<std::size_t>(boxes.first)].model[3]), glm::vec3(0, 0, 5));
  EXPECT_EQ(glm::vec3(list.Instances()[static_cast<std::size_t>(boxes.first + 1)].model[3]), glm::vec3(-1, 0, 9));
}

// A curved mesh is cut finer the larger it shows; boxes have one cut. Each detail is a batch of its own.
TEST_F(DrawListTest, CurvedMeshesNearTheEyeAreCutFinerThanFarOnes) {
  Make(PrimitiveMesh::Sphere, stone_, {0, 0, 2});   // bounds about 260 pixels round at 600 pixels a metre
  Make(PrimitiveMesh::Sphere, stone_, {0, 0, 8});   // about 65
  Make(PrimitiveMesh::Sphere, stone_, {0, 0, 90});  // about 6
  Make(PrimitiveMesh::Box, stone_, {0, 0, 90});
  const engine::DrawList& list = Visible(600.0f);
  ASSERT_EQ(list.Batches().size(), 4u);
  EXPECT_EQ(list.Batches()[0].detail, 0);
  EXPECT_EQ(list.Batches()[1].detail, 1);
  EXPECT_EQ(list.Batches()[2].mesh, PrimitiveMesh::Sphere);
  EXPECT_EQ(list.Batches()[2].detail, engine::kMeshDetails - 1);
  EXPECT_EQ(list.Batches()[3].mesh, PrimitiveMesh::Box);
  EXPECT_EQ(list.Batches()[3].detail, 0);
}

// Batches are ranked by their nearest instance: capsules at 4, the sphere at 12, the box at 20.
// The capsule at 30 does not hold its batch back, and it comes after the one at 4 inside it.
TEST_F(DrawListTest, OpaqueBatchesStartFromTheOneWithTheNearestInstance) {
  Make(PrimitiveMesh::Box, stone_, {0, 0, 20});
  Make(PrimitiveMesh::Sphere, stone_, {0, 0, 12});
  Make(PrimitiveMesh::Capsule, stone_, {0, 0, 30});
  Make(PrimitiveMesh::Capsule, stone_, {0, 0, 4});  // brings the capsules nearest of all
  Make(PrimitiveMesh::Cylinder, glass_, {0, 0, 2}, 0.5f);  // blended: last, however near
  const engine::DrawList& list = Visible();
  ASSERT_EQ(list.Batches().size(), 4u);
  EXPECT_EQ(list.Batches()[0].mesh, PrimitiveMesh::Capsule);
  EXPECT_EQ(list.Instances()[static_cast<std::size_t>(list.Batches()[0].first)].model[3].z, 4.0f);
  EXPECT_EQ(list.Batches()[1].mesh, PrimitiveMesh::Sphere);
  EXPECT_EQ(list.Batches()[2].mesh, PrimitiveMesh::Box);
  EXPECT_TRUE(list.Batches()[3].blended);
}

TEST_F(DrawListTest, KeepsManyGroupsApartFrameAfterFrame) {
  std::vector<std::shared_ptr<engine::Material>> materials;
  for (int i = 0; i < 90; ++i) materials.push_back(std::make_shared<engine::Material>());
  // Three of each material, on two meshes: 180 groups, met out of order.
  for (int copy = 0; copy < 3; ++copy) {
    for (int i = 0; i < 90; ++i) {
      // 7 shares no factor with 90, so i * 7 % 90 meets each material once per copy, out of order.
      // It also keeps i odd or even, so a material gets either the box or the capsule in all
      // copies. With the spheres that makes 90 * 2 groups of three, at z 5, 6 and 7.
      Make(i % 2 ? PrimitiveMesh::Box : PrimitiveMesh::Capsule, materials[static_cast<std::size_t>((i * 7) % 90)],
           {0, 0, 5.0f + static_cast<float>(copy)});
      Make(PrimitiveMesh::Sphere, materials[static_cast<std::size_t>(i)], {0, 0, 5.0f + static_cast<float>(copy)});
    }
  }
  // The second round gathers the same world into the same list, so groups or counts left over from
  // the first would show.
  for (int frame = 0; frame < 2; ++frame) {
    const engine::DrawList& list = Visible();
    ASSERT_EQ(list.Batches().size(), 180u);
    for (const MeshBatch& batch : list.Batches()) {
      EXPECT_EQ(batch.count, 3);
      for (int i = batch.first; i < batch.first + batch.count; ++i) {
        // Holds only if the batch's range contains its own three copies, sorted nearest first.
        EXPECT_EQ(list.Instances()[static_cast<std::size_t>(i)].model[3].z, 5.0f + static_cast<float>(i - batch.first));
      }
    }
  }
}

TEST_F(DrawListTest, LeavesOutWhatTheViewCannotSeeButKeepsWhatReachesIntoIt) {
  struct Case {
    const char* what;
    glm::vec3 position;
    float scale;
    bool seen;
  };
  // At z = 10 the view reaches 10 * tan 30 = 5.77 m to each side. A centre at 6.5 is thus outside,
  // and the object is seen only because its extent is counted, while 30 is far out. The box at 120
  // lies past the far plane at 100. The last one surrounds the eye, so no test on its centre alone
  // would do.
  const std::vector<Case> cases{
      {"ahead", {0, 0, 10}, 1, true},
      {"behind", {0, 0, -3}, 1, false},
      {"far to the side", {30, 0, 10}, 1, false},
      {"its centre outside, its side within", {6.5f, 0, 10}, 2, true},
      {"beyond the far clip", {0, 0, 120}, 1, false},
      {"large, round the viewer", {0, 0, 0}, 50, true},
  };
  for (const Case& c : cases) {
    MeshRenderer& renderer = Make(PrimitiveMesh::Box, stone_, c.position);
    renderer.GetTransform().SetLocalScale(glm::vec3(c.scale));
    EXPECT_EQ(Visible().Instances().size(), c.seen ? 1u : 0u) << c.what;
    // The world must be empty again before the next case, which counts all visible instances. The
    // renderer reference is not used after this.
    Engine().Destroy(renderer.Owner());
    Step();
  }
}

// The colour of an instance is the material's times the tint: 0.5 * (1, 0.5, 0) gives (0.5, 0.25,
// 0). The tinted box is a little farther than the other stone box, at about 6.08 m against 6, so
// it is instance 1 of the leading opaque batch.
TEST_F(DrawListTest, BlendedBatchesComeLastFromTheFarthestWithTheirColourTinted) {
  stone_->Colour = {0.5f, 0.5f, 0.5f, 1.0f};
  Make(PrimitiveMesh::Box, glass_, {0, 0, 4}, 0.5f);
  Make(PrimitiveMesh::Box, stone_, {0, 0, 6});
  Make(PrimitiveMesh::Sphere, glass_, {0, 0, 8}, 0.5f);
  Make(PrimitiveMesh::Box, glass_, {0, 0, 12}, 0.5f);
  Make(PrimitiveMesh::Box, glass_, {0, 0, 3}, 0.0f);  // faded out: nothing to draw
  MeshRenderer& tinted = Make(PrimitiveMesh::Box, stone_, {1, 0, 6});
  tinted.tint = {1.0f, 0.5f, 0.0f, 1.0f};
  const engine::DrawList& list = Visible();
  ASSERT_EQ(list.Batches().size(), 3u);
  EXPECT_FALSE(list.Batches()[0].blended);
  EXPECT_EQ(list.Instances()[1].colour, glm::vec4(0.5f, 0.25f, 0.0f, 1.0f));
  // The box batch reaches farthest (12 m), so it goes before the sphere (8 m); within it 12 m before 4 m.
  const MeshBatch& boxes = list.Batches()[1];
  EXPECT_TRUE(boxes.blended);
  EXPECT_EQ(boxes.mesh, PrimitiveMesh::Box);
  // Two and not three: the box with alpha 0 is left out before grouping.
  ASSERT_EQ(boxes.count, 2);
  EXPECT_EQ(list.Instances()[static_cast<std::size_t>(boxes.first)].model[3].z, 12.0f);
  EXPECT_EQ(list.Instances()[static_cast<std::size_t>(boxes.first + 1)].model[3].z, 4.0f);
  EXPECT_EQ(list.Batches()[2].mesh, PrimitiveMesh::Sphere);
}

// The stone and glass boxes share a batch because depth needs no material, which is why the
// batch's pointer is null. The half-transparent box and the sphere with castShadows off are
// dropped.
TEST_F(DrawListTest, CastersAreTheOpaqueShadowCastersGroupedByMeshAlone) {
  Make(PrimitiveMesh::Box, stone_, {0, 0, 5});
  Make(PrimitiveMesh::Box, glass_, {1, 0, 5});
  Make(PrimitiveMesh::Box, glass_, {2, 0, 5}, 0.5f);
  Make(PrimitiveMesh::Sphere, stone_, {3, 0, 5}).castShadows = false;
  list_.GatherCasters(Engine().GetRenderWorld().MeshRenderers(), ViewAlongZ());
  ASSERT_EQ(list_.Batches().size(), 1u);
  EXPECT_EQ(list_.Batches()[0].count, 2);
  EXPECT_EQ(list_.Batches()[0].material, nullptr);
}

// Stretched by 4 along x, the tangent (1, -1, 0) becomes (4, -1, 0). The model matrix would turn
// the normal into (4, 1, 0), whose dot product with it is 15. The inverse transpose gives (0.25,
// 1, 0) and a dot product of 0. The rotation changes neither result, but makes sure the basis
// carries it too.
TEST_F(DrawListTest, NormalsOfAStretchedMeshStayPerpendicularToItsSurface) {
  MeshRenderer& renderer = Make(PrimitiveMesh::Box, stone_, {0, 0, 8});
  renderer.GetTransform().SetLocalScale({4.0f, 1.0f, 1.0f});
  renderer.GetTransform().SetEulerAngles({0, 30, 0});
  const engine::MeshInstance& instance = Visible().Instances()[0];
  const glm::mat3 basis(glm::vec3(instance.normalBasis[0]), glm::vec3(instance.normalBasis[1]),
                        glm::vec3(instance.normalBasis[2]));
  // The slanted face of a unit shape along (1, 1, 0) keeps its tangent (1, -1, 0).
  const glm::vec3 tangent = glm::mat3(instance.model) * glm::vec3(1, -1, 0);
  const glm::vec3 normal = basis * glm::normalize(glm::vec3(1, 1, 0));
  EXPECT_NEAR(glm::dot(glm::normalize(normal), glm::normalize(tangent)), 0.0f, 1e-5f);
  // A basis with its sign flipped would pass the perpendicular check as well, so the direction is
  // tested separately.
  EXPECT_GT(glm::dot(normal, glm::mat3(instance.model) * glm::vec3(1, 1, 0)), 0.0f) << "still outward";
}

}  // namespace
