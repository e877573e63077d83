// GL backend: colliders drawn as boxes. (see box_renderer.h)

#include "engine/backends/gl/box_renderer.h"

#include <algorithm>
#include <array>
#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include <glm/gtc/matrix_transform.hpp>
#include <glm/gtc/type_ptr.hpp>

#include "engine/physics/box_collider.h"
#include "engine/physics/capsule_collider.h"
#include "engine/physics/sphere_collider.h"
#include "engine/render/camera.h"
#include "engine/runtime/engine.h"

namespace engine {

namespace {

constexpr const char* kVertexShader = R"(
layout(location = 0) in vec3 aPosition;
layout(location = 1) in vec3 aNormal;
uniform mat4 uModelViewProjection;
uniform mat3 uNormalMatrix;
out vec3 vNormal;
void main() {
  vNormal = uNormalMatrix * aNormal;
  gl_Position = uModelViewProjection * vec4(aPosition, 1.0);
}
)";

// Light from above, a little from the left and from behind the usual camera.
constexpr const char* kFragmentShader = R"(
in vec3 vNormal;
uniform vec3 uColour;
out vec4 fragColour;
void main() {
  vec3 towardLight = normalize(vec3(-0.4, 1.0, -0.6));
  float light = 0.35 + 0.65 * max(dot(normalize(vNormal), towardLight), 0.0);
  fragColour = vec4(uColour * light, 1.0);
}
)";

struct BoxVertex {
  glm::vec3 position;
  glm::vec3 normal;
};

// A unit cube around the origin; each face has its own vertices so that it shades flat.
std::vector<BoxVertex> UnitCube() {
  std::vector<BoxVertex> vertices;
  for (int axis = 0; axis < 3; ++axis) {
    for (float side : {-1.0f, 1.0f}) {
      glm::vec3 normal(0.0f);
      normal[axis] = side;
      glm::vec3 u(0.0f);
      glm::vec3 v(0.0f);
      u[(axis + 1) % 3] = 0.5f;
      v[(axis + 2) % 3] = 0.5f;
      const glm::vec3 centre = normal * 0.5f;
      const std::array<glm::vec3, 4> corners{centre - u - v, centre + u - v, centre + u + v, centre - u + v};
      for (int index : {0, 1, 2, 0, 2, 3}) vertices.push_back({corners[static_cast<std::size_t>(index)], normal});
    }
  }
  return vertices;
}

const std::array<glm::vec3, 8> kLayerColours{{{0.62f, 0.62f, 0.60f},
                                              {0.80f, 0.36f, 0.30f},
                                              {0.36f, 0.62f, 0.38f},
                                              {0.34f, 0.46f, 0.78f},
                                              {0.86f, 0.72f, 0.32f},
                                              {0.64f, 0.42f, 0.72f},
                                              {0.32f, 0.70f, 0.72f},
                                              {0.78f, 0.52f, 0.32f}}};
// Picked through the FNV-1a hash of the tag; the order puts the shipped tags on distinct colours (enemies red,
// heads lighter, barrels orange, walls sandstone).
const std::array<glm::vec3, 7> kTagColours{{{0.25f, 0.45f, 0.85f},
                                            {0.90f, 0.85f, 0.30f},
                                            {0.95f, 0.55f, 0.15f},
                                            {0.95f, 0.50f, 0.45f},
                                            {0.25f, 0.70f, 0.45f},
                                            {0.80f, 0.15f, 0.15f},
                                            {0.72f, 0.64f, 0.50f}}};

// The box around a collider in its own space; none for a shape this stand-in does not know.
std::optional<glm::vec3> LocalBoxSize(const Collider& collider) {
  if (const auto* box = dynamic_cast<const BoxCollider*>(&collider)) return box->Size();
  if (const auto* sphere = dynamic_cast<const SphereCollider*>(&collider)) return glm::vec3(2.0f * sphere->Radius());
  if (const auto* capsule = dynamic_cast<const CapsuleCollider*>(&collider)) {
    glm::vec3 size(2.0f * capsule->Radius());
    size[capsule->Direction()] = std::max(capsule->Height(), 2.0f * capsule->Radius());
    return size;
  }
  return std::nullopt;
}

// Tagged objects take a colour of their tag, so that things of one kind look alike whatever their layer; the
// rest take their layer's.
glm::vec3 ColourOf(const SceneObject& object) {
  const std::string& tag = object.Tag();
  if (tag.empty() || tag == "Untagged") return kLayerColours[static_cast<std::size_t>(object.Layer()) % kLayerColours.size()];
  std::uint32_t hash = 2166136261u;
  for (const unsigned char c : tag) hash = (hash ^ c) * 16777619u;
  return kTagColours[hash % kTagColours.size()];
}

}  // namespace

BoxRenderer::BoxRenderer(GlApi api)
    : program_(MakeProgram(api, kVertexShader, kFragmentShader)),
      vertexArray_(MakeVertexArray()),
      vertices_(MakeBuffer()) {
  modelViewProjectionLocation_ = glGetUniformLocation(program_.Name(), "uModelViewProjection");
  normalMatrixLocation_ = glGetUniformLocation(program_.Name(), "uNormalMatrix");
  colourLocation_ = glGetUniformLocation(program_.Name(), "uColour");

  const std::vector<BoxVertex> cube = UnitCube();
  glBindVertexArray(vertexArray_.Name());
  glBindBuffer(GL_ARRAY_BUFFER, vertices_.Name());
  glBufferData(GL_ARRAY_BUFFER, static_cast<GLsizeiptr>(cube.size() * sizeof(BoxVertex)), cube.data(), GL_STATIC_DRAW);
  glEnableVertexAttribArray(0);
  glVertexAttribPointer(0, 3, GL_FLOAT, GL_FALSE, sizeof(BoxVertex), reinterpret_cast<const void*>(offsetof(BoxVertex, position)));
  glEnableVertexAttribArray(1);
  glVertexAttribPointer(1, 3, GL_FLOAT, GL_FALSE, sizeof(BoxVertex), reinterpret_cast<const void*>(offsetof(BoxVertex, normal)));
  glBindVertexArray(0);
}

void BoxRenderer::Draw(const Engine& engine, const Camera& camera) {
  const glm::mat4 viewProjection = camera.ProjectionMatrix() * camera.ViewMatrix();
  glUseProgram(program_.Name());
  glBindVertexArray(vertexArray_.Name());
  for (const Scene* scene : engine.LoadedScenes()) {
    for (const SceneObject* root : engine.RootObjects(*scene)) {
      for (const Collider* collider : root->GetComponentsInChildren<Collider>()) {
        if (!collider->Enabled()) continue;
        const std::optional<glm::vec3> size = LocalBoxSize(*collider);
        if (!size) continue;
        const glm::mat4 model = collider->GetTransform().LocalToWorld() *
                                glm::translate(glm::mat4(1.0f), collider->Center()) * glm::scale(glm::mat4(1.0f), *size);
        const glm::mat3 linear(model);
        // A box flattened to nothing has no faces to see (and no normals).
        if (glm::determinant(linear) == 0.0f) continue;
        const glm::mat3 normalMatrix = glm::transpose(glm::inverse(linear));
        const glm::mat4 modelViewProjection = viewProjection * model;
        const glm::vec3 colour = ColourOf(collider->Owner());
        glUniformMatrix4fv(modelViewProjectionLocation_, 1, GL_FALSE, glm::value_ptr(modelViewProjection));
        glUniformMatrix3fv(normalMatrixLocation_, 1, GL_FALSE, glm::value_ptr(normalMatrix));
        glUniform3fv(colourLocation_, 1, glm::value_ptr(colour));
        glDrawArrays(GL_TRIANGLES, 0, 36);
      }
    }
  }
  glBindVertexArray(0);
}

}  // namespace engine
