/*
 * Checks where the fitted shadow map lies, using matrices alone and no GL context. Looking()
 * builds the input for a camera pose, FitShadowView turns it into a view-projection, and the tests
 * push world points through that matrix. One test follows a fixed point across the map's texels
 * from pose to pose; the other asks which points the map covers.
 */
#include "engine/backends/gl/shadow_fit.h"

#include <cmath>

#include <glm/gtc/quaternion.hpp>
#include <gtest/gtest.h>

namespace {

using engine::FitShadowView;
using engine::ShadowViewInput;

// Pitch is applied before yaw, so the camera tilts about its own right axis. A positive pitch
// looks down: 10 degrees gives a forward y of -0.17. Everything but the pose is fixed, which makes
// the maps of two poses comparable.
ShadowViewInput Looking(glm::vec3 position, float yawDegrees, float pitchDegrees) {
  const glm::quat turn = glm::angleAxis(glm::radians(yawDegrees), glm::vec3(0, 1, 0)) *
                         glm::angleAxis(glm::radians(pitchDegrees), glm::vec3(1, 0, 0));
  return {position, turn * glm::vec3(0, 0, 1), 60.0f, 16.0f / 9.0f, 0.3f, 40.0f, {-0.4f, -1.0f, 0.6f}, 2048};
}

// Where a world point lands on the map, in texels.
glm::vec2 Texel(const glm::mat4& viewProjection, glm::vec3 world, int resolution) {
  const glm::vec4 clip = viewProjection * glm::vec4(world, 1.0f);
  // Clip space runs from -1 to 1, so the centre, 0, becomes 0.5 and then texel 1024 of 2048.
  return (glm::vec2(clip) / clip.w * 0.5f + 0.5f) * static_cast<float>(resolution);
}

// If the map slid by part of a texel, shadow edges would shimmer as the camera moves.
TEST(ShadowFit, TheTexelGridHoldsStillInTheWorldAsTheCameraTurnsAndMoves) {
  const glm::vec3 point(3.3f, 0.0f, 11.7f);
  const ShadowViewInput first = Looking({0, 1.7f, 0}, 0.0f, 10.0f);
  const engine::ShadowView reference = FitShadowView(first);
  const glm::vec2 at = Texel(reference.viewProjection, point, first.resolution);
  for (const ShadowViewInput& input : {Looking({0, 1.7f, 0}, 7.3f, 12.0f), Looking({0, 1.7f, 0}, -21.0f, 3.0f),
                                       Looking({0.37f, 1.7f, 2.21f}, 4.0f, 10.0f)}) {
    const engine::ShadowView view = FitShadowView(input);
    EXPECT_FLOAT_EQ(view.texelSize, reference.texelSize) << "the map's scale does not change";
    const glm::vec2 moved = Texel(view.viewProjection, point, input.resolution) - at;
    // The map slides by whole texels only.
    EXPECT_NEAR(moved.x, std::round(moved.x), 0.02f);
    EXPECT_NEAR(moved.y, std::round(moved.y), 0.02f);
  }
}

TEST(ShadowFit, CoversTheViewOutToTheShadowDistanceAndTheCastersTowardsTheSun) {
  const ShadowViewInput input = Looking({2, 1.7f, -4}, 30.0f, 20.0f);
  const engine::ShadowView view = FitShadowView(input);
  // Up cross forward gives right: for a forward of +z this is +x. It needs a forward that is not
  // vertical.
  const glm::vec3 right = glm::normalize(glm::cross(glm::vec3(0, 1, 0), input.cameraForward));
  const glm::vec3 up = glm::cross(input.cameraForward, right);
  const float tanHalf = std::tan(glm::radians(input.verticalFieldOfView) * 0.5f);
  const auto inside = [&](glm::vec3 world) {
    const glm::vec4 clip = view.viewProjection * glm::vec4(world, 1.0f);
    const glm::vec3 ndc = glm::vec3(clip) / clip.w;
    return std::abs(ndc.x) <= 1.0f && std::abs(ndc.y) <= 1.0f && std::abs(ndc.z) <= 1.0f;
  };
  for (float distance : {input.nearClip, input.shadowDistance}) {
    for (float sx : {-1.0f, 1.0f}) {
      for (float sy : {-1.0f, 1.0f}) {
        // At distance d the view reaches d * tan 30° up and down, about 23 at 40, and the aspect
        // ratio times that sideways.
        const glm::vec3 corner = input.cameraPosition + distance * (input.cameraForward + sx * tanHalf * input.aspect * right +
                                                                    sy * tanHalf * up);
        EXPECT_TRUE(inside(corner)) << distance << " " << sx << " " << sy;
        // A caster on the roofs above it, towards the sun.
        EXPECT_TRUE(inside(corner - glm::normalize(input.sunDirection) * 30.0f));
      }
    }
  }
  // A point 100 ahead must be outside, or a map that simply covered everything would pass.
  EXPECT_FALSE(inside(input.cameraPosition + input.cameraForward * (input.shadowDistance * 2.5f)));
}

}  // namespace
