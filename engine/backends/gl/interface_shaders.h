// GL backend: the interface's shaders.
// Implements: the GLSL that draws image shapes from their distance fields and labels with their baked outlines and shadows.
// Limits: the shape numbers follow engine::ImageShape. Depends on nothing (sources only).

#pragma once

namespace engine::interface_shaders {

// Inputs: aPosition (screen pixels), aUv, aPoint (the image's own units from its rectangle's centre).
extern const char* const kVertex;
// Uniforms: uColour, uHalfSize, uCornerRadius, uThickness. Built once per shape with "#define SHAPE n", n the
// ImageShape's number, deliberately not a uniform: a software driver would evaluate every shape for every pixel.
extern const char* const kShapeFragment;
// Uniforms: uTexture, uColour, uOutlineColour, uShadowColour, uShadowUv.
extern const char* const kTextFragment;

}  // namespace engine::interface_shaders
