// GL backend: the shaders of the 3D view.
// Implements: the lit mesh shader (sun with a filtered shadow map, hemisphere ambient, highlight, fog, emission),
// the depth-only shader of the shadow map and the sky gradient, each without its version line. Limits: every one
// compiles both as GLSL 3.30 core and GLSL ES 3.00. Depends on nothing.
//
// What a frame switches on or off (the shadow map, encoding sRGB in the shader) is a define, SHADOWS and
// ENCODE_SRGB, compiled into a program per combination, deliberately not a uniform: software drivers run both sides
// of a branch on a uniform for every fragment, so the shadow taps and the encoding's power were paid even when off.

#pragma once

namespace engine::scene_shaders {

extern const char* const kMeshVertex;
extern const char* const kMeshFragment;
extern const char* const kDepthVertex;
extern const char* const kDepthFragment;
extern const char* const kSkyVertex;
extern const char* const kSkyFragment;

}  // namespace engine::scene_shaders
