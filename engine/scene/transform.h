#pragma once

#include <cstdint>
#include <vector>

#include <glm/glm.hpp>
#include <glm/gtc/quaternion.hpp>

namespace engine {

class SceneObject;

// Placement of a scene object: local values relative to the parent, world values derived and cached.
// World space: x right, y up, z forward, metres. Euler angles are degrees applied z, then x, then y.
class Transform {
 public:
  explicit Transform(SceneObject& owner) : owner_(owner) {}
  Transform(const Transform&) = delete;
  Transform& operator=(const Transform&) = delete;

  SceneObject& Owner() const { return owner_; }

  glm::vec3 LocalPosition() const { return localPosition_; }
  glm::quat LocalRotation() const { return localRotation_; }
  glm::vec3 LocalScale() const { return localScale_; }
  void SetLocalPosition(glm::vec3 value);
  void SetLocalRotation(glm::quat value);
  void SetLocalScale(glm::vec3 value);
  glm::vec3 LocalEulerAngles() const;
  void SetLocalEulerAngles(glm::vec3 degrees);

  glm::vec3 Position() const;
  glm::quat Rotation() const;
  glm::vec3 LossyScale() const;
  void SetPosition(glm::vec3 value);
  void SetRotation(glm::quat value);
  glm::vec3 EulerAngles() const;
  void SetEulerAngles(glm::vec3 degrees);
  void SetPositionAndRotation(glm::vec3 position, glm::quat rotation);

  glm::vec3 Forward() const;
  glm::vec3 Right() const;
  glm::vec3 Up() const;

  const glm::mat4& LocalToWorld() const;
  glm::vec3 TransformPoint(glm::vec3 local) const;
  glm::vec3 InverseTransformPoint(glm::vec3 world) const;

  Transform* Parent() const { return parent_; }
  // Keeps the world placement when worldPositionStays, else keeps the local values.
  void SetParent(Transform* parent, bool worldPositionStays = true);
  bool IsChildOf(const Transform& ancestor) const;
  std::size_t ChildCount() const { return children_.size(); }
  Transform& Child(std::size_t index) const { return *children_[index]; }
  const std::vector<Transform*>& Children() const { return children_; }
  Transform& Root();

  // Changes whenever the world placement may have changed (own or an ancestor's), for caches such as colliders.
  std::uint64_t WorldStamp() const { return worldStamp_; }
  // The newest stamp given to any transform: unchanged means no transform has moved since it was read.
  static std::uint64_t LatestWorldStamp();

 private:
  void MarkWorldDirty();
  void UpdateWorld() const;

  SceneObject& owner_;
  Transform* parent_ = nullptr;
  std::vector<Transform*> children_;

  glm::vec3 localPosition_{0.0f};
  glm::quat localRotation_{1.0f, 0.0f, 0.0f, 0.0f};
  glm::vec3 localScale_{1.0f};

  mutable bool worldDirty_ = true;
  mutable glm::mat4 localToWorld_{1.0f};
  mutable glm::vec3 worldPosition_{0.0f};
  mutable glm::quat worldRotation_{1.0f, 0.0f, 0.0f, 0.0f};
  mutable glm::vec3 lossyScale_{1.0f};
  std::uint64_t worldStamp_ = 0;
};

// Euler helpers with the engine's conventions (degrees; z, then x, then y; read back in [0, 360)).
glm::quat QuatFromEuler(glm::vec3 degrees);
glm::vec3 EulerFromQuat(glm::quat rotation);
// The rotation whose forward axis is `direction`, with world up (or `up`).
glm::quat LookRotation(glm::vec3 direction, glm::vec3 up = {0.0f, 1.0f, 0.0f});

}  // namespace engine
