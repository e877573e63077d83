// GL backend: the interface's shaders. (see interface_shaders.h)

#include "engine/backends/gl/interface_shaders.h"

namespace engine::interface_shaders {

// Feeds one vertex stage to both fragment stages, so the attribute locations and the names vUv and
// vPoint must match across the sources. Shapes turn vPoint into a distance and that into alpha: on
// the edge d is 0 and coverage 0.5, half a pixel inside it reaches 1. SHAPE 0 skips the distance,
// 1 measures in the image's own units so corners keep their radius, and the others divide by the
// smaller half side (20 for half sizes of 40 by 20). Labels sample their texture twice, for glyphs
// and shadow, reading transparent outside 0 to 1, where the padded quad overhangs it.
const char* const kVertex = R"(
layout(location = 0) in vec2 aPosition;
layout(location = 1) in vec2 aUv;
layout(location = 2) in vec2 aPoint;
uniform mat4 uProjection;
out vec2 vUv;
out vec2 vPoint;
void main() {
  vUv = aUv;
  vPoint = aPoint;
  gl_Position = uProjection * vec4(aPosition, 0.0, 1.0);
}
)";

// Each shape is a signed distance (negative inside) in units of its radius, the half of the rectangle's smaller
// side; its edge is smoothed over one pixel by the distance's own screen-space rate of change. SHAPE, the ImageShape's
// number, is defined when the program is built: a program per shape.
const char* const kShapeFragment = R"(
in vec2 vUv;
in vec2 vPoint;
uniform vec4 uColour;
uniform vec2 uHalfSize;
uniform float uCornerRadius;
uniform float uThickness;
out vec4 fragColour;

float box(vec2 p, vec2 halfSize) {
  vec2 q = abs(p) - halfSize;
  return length(max(q, 0.0)) + min(max(q.x, q.y), 0.0);
}
float segment(vec2 p, vec2 a, vec2 b) {
  vec2 pa = p - a;
  vec2 ba = b - a;
  return length(pa - ba * clamp(dot(pa, ba) / dot(ba, ba), 0.0, 1.0));
}
float ring(vec2 p, float radius, float width) { return abs(length(p) - radius) - width * 0.5; }
// A ring's arc within `spread` radians either side of the +x axis.
float arc(vec2 p, float radius, float width, float spread) {
  return max(ring(p, radius, width), (abs(atan(p.y, p.x)) - spread) * radius);
}

float crosshair(vec2 p, float t) {
  vec2 q = abs(p);
  float ticks = min(box(q - vec2(0.68, 0.0), vec2(0.32, t * 0.5)), box(q - vec2(0.0, 0.68), vec2(t * 0.5, 0.32)));
  return min(min(ring(p, 0.6, t), ticks), length(p) - t * 0.8);
}
float crossMark(vec2 p, float t) {
  return min(segment(p, vec2(-0.75), vec2(0.75)), segment(p, vec2(-0.75, 0.75), vec2(0.75, -0.75))) - t * 0.5;
}
float triangle(vec2 p) {
  vec2 q = vec2(p.x, abs(p.y));
  return max(-0.6 - p.x, dot(q - vec2(0.85, 0.0), normalize(vec2(0.75, 1.45))));
}
float chevron(vec2 p, float t) { return segment(vec2(p.x, abs(p.y)), vec2(0.35, 0.0), vec2(-0.3, 0.7)) - t * 0.5; }
float enemyMarker(vec2 p) {
  float badge = length(p - vec2(-0.2, 0.0)) - 0.78;
  float tip = max(dot(vec2(p.x, abs(p.y)) - vec2(1.0, 0.0), normalize(vec2(0.6, 0.8))), -0.2 - p.x);
  return min(badge, tip);
}
float speaker(vec2 p, float t) {
  float body = box(p - vec2(-0.62, 0.0), vec2(0.16, 0.24));
  float cone = max(max(-0.5 - p.x, p.x - 0.02), (abs(p.y) - 0.24 - 0.9 * (p.x + 0.5)) / 1.345);
  float waves = min(arc(p - vec2(-0.02, 0.0), 0.42, t, 0.8), arc(p - vec2(-0.02, 0.0), 0.74, t, 0.8));
  return min(min(body, cone), waves);
}
float vibration(vec2 p, float t) {
  float phone = abs(box(p, vec2(0.2, 0.5)) - 0.1) - t * 0.5;
  vec2 q = vec2(abs(p.x), p.y);
  float lines = min(segment(q, vec2(0.55, -0.35), vec2(0.55, 0.35)), segment(q, vec2(0.78, -0.2), vec2(0.78, 0.2)));
  return min(phone, lines - t * 0.5);
}
float gear(vec2 p) {
  float teeth = 0.72 + 0.24 * smoothstep(-0.25, 0.25, cos(8.0 * atan(p.y, p.x)));
  return max(length(p) - teeth, 0.32 - length(p));
}

float shapeDistance(vec2 p, float t) {
#if SHAPE == 2
  return length(p) - 1.0;
#elif SHAPE == 3
  return ring(p, 1.0 - t * 0.5, t);
#elif SHAPE == 4
  return crosshair(p, t);
#elif SHAPE == 5
  return crossMark(p, t);
#elif SHAPE == 6
  return triangle(p);
#elif SHAPE == 7
  return chevron(p, t);
#elif SHAPE == 8
  return enemyMarker(p);
#elif SHAPE == 9
  return speaker(p, t);
#elif SHAPE == 10
  return vibration(p, t);
#else
  return gear(p);
#endif
}

void main() {
  float coverage = 1.0;
#if SHAPE != 0
#if SHAPE == 1
  float r = clamp(uCornerRadius, 0.0, min(uHalfSize.x, uHalfSize.y));
  float d = box(vPoint, uHalfSize - r) - r;
#else
  float d = shapeDistance(vPoint / max(min(uHalfSize.x, uHalfSize.y), 1e-6), uThickness);
#endif
  coverage = clamp(0.5 - d / max(fwidth(d), 1e-6), 0.0, 1.0);
#endif
  fragColour = vec4(uColour.rgb, uColour.a * coverage);
}
)";

// The texture's alpha is the glyphs' coverage and its red the outline's, the glyphs grown by the outline's width;
// the shadow is the glyphs' coverage at the shadow's offset. Text over outline over shadow.
const char* const kTextFragment = R"(
in vec2 vUv;
in vec2 vPoint;
uniform sampler2D uTexture;
uniform vec4 uColour;
uniform vec4 uOutlineColour;
uniform vec4 uShadowColour;
uniform vec2 uShadowUv;
out vec4 fragColour;

vec4 texel(vec2 uv) {
  if (uv.x < 0.0 || uv.y < 0.0 || uv.x > 1.0 || uv.y > 1.0) return vec4(0.0);
  return texture(uTexture, uv);
}

vec4 over(vec4 top, vec4 below) {
  float alpha = top.a + below.a * (1.0 - top.a);
  if (alpha <= 0.0) return vec4(0.0);
  return vec4((top.rgb * top.a + below.rgb * below.a * (1.0 - top.a)) / alpha, alpha);
}

void main() {
  vec4 here = texel(vUv);
  float shadow = texel(vUv - uShadowUv).a;
  // Layered as if the text were opaque, then faded as one: a fading label does not show its rim through its glyphs.
  vec4 layered = over(vec4(uColour.rgb, here.a),
                      over(vec4(uOutlineColour.rgb, uOutlineColour.a * here.r), vec4(uShadowColour.rgb, uShadowColour.a * shadow)));
  fragColour = vec4(layered.rgb, layered.a * uColour.a);
}
)";

}  // namespace engine::interface_shaders
