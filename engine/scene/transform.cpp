/*
 * Stores each transform's local position, rotation and scale, and derives the world values from
 * them on demand. Setters change only local values and mark the subtree dirty; world getters go
 * through UpdateWorld, which recomputes dirty nodes from the nearest clean ancestor down. World
 * setters convert into the parent's space first. Each node newly marked dirty takes a number from
 * one shared counter, so a caller can compare stamps to learn whether anything moved. The free
 * functions convert between quaternions, Euler degrees and view directions.
 */
#include "engine/scene/transform.h"

#include <algorithm>
#include <glm/gtc/matrix_transform.hpp>
#include <cmath>

#include "engine/scene/scene_object.h"

namespace engine {
namespace {

std::uint64_t latestStamp = 0;

std::uint64_t NextStamp() { return ++latestStamp; }

float Wrap360(float degrees) {
  float wrapped = std::fmod(degrees, 360.0f);
  // fmod keeps the sign of its input: -30 stays -30 and becomes 330 here.
  if (wrapped < 0.0f) wrapped += 360.0f;
  // A tiny negative angle plus 360 can round to exactly 360 in float, which would leave the range
  // [0, 360).
  if (wrapped >= 360.0f) wrapped = 0.0f;
  return wrapped;
}

}  // namespace

glm::quat QuatFromEuler(glm::vec3 degrees) {
  const glm::vec3 r = glm::radians(degrees);
  const glm::quat qx = glm::angleAxis(r.x, glm::vec3(1, 0, 0));
  const glm::quat qy = glm::angleAxis(r.y, glm::vec3(0, 1, 0));
  const glm::quat qz = glm::angleAxis(r.z, glm::vec3(0, 0, 1));
  // Applied to a vector, this turns about z first, then x, then y. EulerFromQuat relies on the
  // same order.
  return qy * qx * qz;
}

glm::vec3 EulerFromQuat(glm::quat rotation) {
  // R = Ry * Rx * Rz; glm matrices are column-major, so element (row i, column j) is m[j][i].
  const glm::mat3 m = glm::mat3_cast(glm::normalize(rotation));
  const float r12 = m[2][1];
  // Element r12 equals -sin(x). Rounding can push it slightly past 1, where asin would return NaN.
  const float sx = std::clamp(-r12, -1.0f, 1.0f);
  float x = std::asin(sx);
  float y = 0.0f;
  float z = 0.0f;
  // The limit lies about 0.8 degrees from straight up or down. Beyond it cos(x) nears zero, and
  // both arguments of each atan2 below shrink with it.
  if (std::abs(sx) < 0.9999f) {
    y = std::atan2(m[2][0], m[2][2]);
    z = std::atan2(m[0][1], m[1][1]);
  } else {
    // Gimbal lock: fold the whole turn about the vertical into y.
    y = std::atan2(-m[0][2], m[0][0]);
  }
  return {Wrap360(glm::degrees(x)), Wrap360(glm::degrees(y)), Wrap360(glm::degrees(z))};
}

glm::quat LookRotation(glm::vec3 direction, glm::vec3 up) {
  const float length = glm::length(direction);
  // Written as a negated test so that a NaN length also ends in the identity rotation.
  if (!(length > 1e-9f)) return glm::quat(1, 0, 0, 0);
  const glm::vec3 forward = direction / length;
  glm::vec3 right = glm::cross(up, forward);
  if (glm::length(right) < 1e-6f) {
    // Looking straight up or down: any right axis perpendicular to forward will do.
    right = glm::cross(glm::vec3(0, 0, 1) * (forward.y > 0 ? -1.0f : 1.0f), forward);
    // Still zero when forward lies along z and so does the given up; x is perpendicular to both.
    if (glm::length(right) < 1e-6f) right = glm::vec3(1, 0, 0);
  }
  right = glm::normalize(right);
  // The given up need not be perpendicular to the direction, so it is rebuilt from the other two
  // axes to make the matrix a pure rotation.
  const glm::vec3 realUp = glm::cross(forward, right);
  return glm::normalize(glm::quat_cast(glm::mat3(right, realUp, forward)));
}

std::uint64_t Transform::LatestWorldStamp() { return latestStamp; }

void Transform::SetLocalPosition(glm::vec3 value) {
  localPosition_ = value;
  MarkWorldDirty();
}

void Transform::SetLocalRotation(glm::quat value) {
  localRotation_ = glm::normalize(value);
  MarkWorldDirty();
}

void Transform::SetLocalScale(glm::vec3 value) {
  localScale_ = value;
  MarkWorldDirty();
}

glm::vec3 Transform::LocalEulerAngles() const { return EulerFromQuat(localRotation_); }
void Transform::SetLocalEulerAngles(glm::vec3 degrees) { SetLocalRotation(QuatFromEuler(degrees)); }

glm::vec3 Transform::Position() const {
  UpdateWorld();
  return worldPosition_;
}

glm::quat Transform::Rotation() const {
  UpdateWorld();
  return worldRotation_;
}

glm::vec3 Transform::LossyScale() const {
  UpdateWorld();
  return lossyScale_;
}

void Transform::SetPosition(glm::vec3 value) {
  if (parent_) {
    localPosition_ = parent_->InverseTransformPoint(value);
  } else {
    localPosition_ = value;
  }
  MarkWorldDirty();
}

void Transform::SetRotation(glm::quat value) {
  const glm::quat normalized = glm::normalize(value);
  // UpdateWorld multiplies parent by local, so the parent's rotation is divided out on the left.
  localRotation_ = parent_ ? glm::normalize(glm::inverse(parent_->Rotation()) * normalized) : normalized;
  MarkWorldDirty();
}

glm::vec3 Transform::EulerAngles() const { return EulerFromQuat(Rotation()); }
void Transform::SetEulerAngles(glm::vec3 degrees) { SetRotation(QuatFromEuler(degrees)); }

void Transform::SetPositionAndRotation(glm::vec3 position, glm::quat rotation) {
  SetPosition(position);
  SetRotation(rotation);
}

glm::vec3 Transform::Forward() const { return Rotation() * glm::vec3(0, 0, 1); }
glm::vec3 Transform::Right() const { return Rotation() * glm::vec3(1, 0, 0); }
glm::vec3 Transform::Up() const { return Rotation() * glm::vec3(0, 1, 0); }

const glm::mat4& Transform::LocalToWorld() const {
  UpdateWorld();
  return localToWorld_;
}

glm::vec3 Transform::TransformPoint(glm::vec3 local) const {
  return glm::vec3(LocalToWorld() * glm::vec4(local, 1.0f));
}

glm::vec3 Transform::InverseTransformPoint(glm::vec3 world) const {
  return glm::vec3(glm::inverse(LocalToWorld()) * glm::vec4(world, 1.0f));
}

void Transform::SetParent(Transform* parent, bool worldPositionStays) {
  // IsChildOf counts the transform itself and all its ancestors, so this refuses any parent that
  // would close a loop, which would make the upward walks endless.
  if (parent == parent_ || parent == this || (parent && parent->IsChildOf(*this))) return;
  // The world values must be read before relinking, while they still follow from the old parent.
  // Reading them also leaves this node clean, so the MarkWorldDirty below does not stop early.
  const glm::vec3 position = Position();
  const glm::quat rotation = Rotation();
  const glm::vec3 scale = LossyScale();
  if (parent_) {
    auto& siblings = parent_->children_;
    siblings.erase(std::remove(siblings.begin(), siblings.end(), this), siblings.end());
  }
  parent_ = parent;
  if (parent_) parent_->children_.push_back(this);
  if (worldPositionStays) {
    if (parent_) {
      localPosition_ = parent_->InverseTransformPoint(position);
      localRotation_ = glm::normalize(glm::inverse(parent_->Rotation()) * rotation);
      const glm::vec3 parentScale = parent_->LossyScale();
      // World scale is the product per axis: a world scale of 6 under a parent of 2 becomes a
      // local 3. A parent axis of zero gives 0 instead of a division by zero.
      localScale_ = glm::vec3(parentScale.x != 0 ? scale.x / parentScale.x : 0.0f,
                              parentScale.y != 0 ? scale.y / parentScale.y : 0.0f,
                              parentScale.z != 0 ? scale.z / parentScale.z : 0.0f);
    } else {
      localPosition_ = position;
      localRotation_ = rotation;
      localScale_ = scale;
    }
  }
  MarkWorldDirty();
  // Comes last because it can move the object to another scene and change its activity, and
  // component code run by that should see the final placement.
  owner_.OnParentChanged();
}

bool Transform::IsChildOf(const Transform& ancestor) const {
  for (const Transform* t = this; t; t = t->parent_) {
    if (t == &ancestor) return true;
  }
  return false;
}

Transform& Transform::Root() {
  Transform* t = this;
  while (t->parent_) t = t->parent_;
  return *t;
}

void Transform::MarkWorldDirty() {
  // A dirty node's whole subtree is already dirty, so the walk stops there.
  if (worldDirty_ && worldStamp_ != 0) return;
  worldDirty_ = true;
  // Stamps count changes from clean to dirty, not setter calls: a second move with no world read
  // in between adds none.
  worldStamp_ = NextStamp();
  for (Transform* child : children_) child->MarkWorldDirty();
}

void Transform::UpdateWorld() const {
  if (!worldDirty_) return;
  // Scale applies first, then rotation, then translation: with scale 2, no rotation and position
  // (5, 0, 0), the local point (1, 0, 0) lands at (7, 0, 0).
  const glm::mat4 local = glm::translate(glm::mat4(1.0f), localPosition_) * glm::mat4_cast(localRotation_) *
                          glm::scale(glm::mat4(1.0f), localScale_);
  if (parent_) {
    // Cleaning the parent first keeps the rule MarkWorldDirty depends on, that no clean node sits
    // below a dirty one.
    parent_->UpdateWorld();
    localToWorld_ = parent_->localToWorld_ * local;
    worldPosition_ = glm::vec3(localToWorld_[3]);
    worldRotation_ = glm::normalize(parent_->worldRotation_ * localRotation_);
    // A plain product per axis; skew from a rotated child under an unevenly scaled parent shows
    // only in the matrix.
    lossyScale_ = parent_->lossyScale_ * localScale_;
  } else {
    localToWorld_ = local;
    worldPosition_ = localPosition_;
    worldRotation_ = localRotation_;
    lossyScale_ = localScale_;
  }
  worldDirty_ = false;
}

}  // namespace engine
