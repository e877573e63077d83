// GL backend: the shaders of the 3D view. (see scene_shaders.h)

#include "engine/backends/gl/scene_shaders.h"

namespace engine::scene_shaders {

// Lighting is done in linear light. When the framebuffer cannot encode sRGB itself, ENCODE_SRGB has the shader do it.
#define RAILSHOT_SRGB_ENCODE                                                                     \
  "vec3 Encode(vec3 linear) {\n"                                                                 \
  "  vec3 c = clamp(linear, 0.0, 1.0);\n"                                                        \
  "#ifdef ENCODE_SRGB\n"                                                                         \
  "  c = mix(c * 12.92, 1.055 * pow(c, vec3(1.0 / 2.4)) - 0.055, step(vec3(0.0031308), c));\n"   \
  "#endif\n"                                                                                     \
  "  return c;\n"                                                                                \
  "}\n"

// The attributes both mesh shaders read, at the locations MeshAttribute names.
#define RAILSHOT_PLACED_VERTEX                \
  "layout(location = 0) in vec3 aPosition;\n" \
  "layout(location = 2) in vec4 aModel0;\n"   \
  "layout(location = 3) in vec4 aModel1;\n"   \
  "layout(location = 4) in vec4 aModel2;\n"   \
  "layout(location = 5) in vec4 aModel3;\n"   \
  "uniform mat4 uViewProjection;\n"

// The light every lit point receives from the sky, the ground and the sun, bar the shadow.
#define RAILSHOT_AMBIENT_AND_SUN                                    \
  "uniform vec3 uTowardSun;\n"                                      \
  "uniform vec3 uSunLight;\n"                                       \
  "uniform vec3 uAmbientSky;\n"                                     \
  "uniform vec3 uAmbientGround;\n"                                  \
  "vec3 Ambient(vec3 n) { return mix(uAmbientGround, uAmbientSky, 0.5 + 0.5 * n.y); }\n"

// Places one instance of a mesh. The model matrix arrives as four column attributes, so a whole
// batch can share one draw. Normals use their own basis, which need not keep their length, so
// vNormal goes out unnormalised and each use normalises it. The defines must match those given to
// kMeshFragment: it reads vLight under VERTEX_LIGHTING and vShadow under SHADOWS without it, and
// linking fails if the vertex stage leaves one out. The shadow position is pushed along the normal
// so that a surface does not shadow itself, then scaled from -1..1 to the map's 0..1: -1 becomes
// 0, 0 becomes 0.5.
const char* const kMeshVertex = RAILSHOT_PLACED_VERTEX RAILSHOT_AMBIENT_AND_SUN R"(
layout(location = 1) in vec3 aNormal;
layout(location = 6) in vec4 aColour;
layout(location = 7) in vec3 aNormalBasis0;
layout(location = 8) in vec3 aNormalBasis1;
layout(location = 9) in vec3 aNormalBasis2;
out vec3 vWorld;
out vec3 vNormal;
out vec4 vColour;
#ifdef VERTEX_LIGHTING
uniform bool uUnlit;
out vec3 vLight;
#endif
#ifdef SHADOWS
uniform mat4 uShadowViewProjection;
uniform float uShadowNormalOffset;  // world metres, about a texel and a half
out vec3 vShadow;
#endif
void main() {
  vec4 world = mat4(aModel0, aModel1, aModel2, aModel3) * vec4(aPosition, 1.0);
  vWorld = world.xyz;
  vNormal = mat3(aNormalBasis0, aNormalBasis1, aNormalBasis2) * aNormal;
  vColour = aColour;
#ifdef VERTEX_LIGHTING
  vec3 n = normalize(vNormal);
  vLight = uUnlit ? vec3(1.0) : Ambient(n) + uSunLight * max(dot(n, uTowardSun), 0.0);
#endif
#ifdef SHADOWS
  // The light's projection is orthographic: the map position interpolates exactly.
  vShadow = (uShadowViewProjection * vec4(vWorld + normalize(vNormal) * uShadowNormalOffset, 1.0)).xyz * 0.5 + 0.5;
#endif
  gl_Position = uViewProjection * world;
}
)";

// Light and fog are mixed in linear light, so Encode has to come last; emission is added after the
// fog, which therefore never dims it. With uFog = (50, 0.01), a point 100 away is half fog.
// SunVisibility counts points outside the map as lit and fades the shadow out with distance. With
// an exponent of 32 the highlight equals uShininess at a cosine of 1 and about 0.22 of it at 0.9.
// sign(sun) removes it where no sun arrives, and the 1e-4 avoids dividing by zero at the camera.
// Unlit colours skip light and fog, but still get emission and encoding.
const char* const kMeshFragment = RAILSHOT_SRGB_ENCODE RAILSHOT_AMBIENT_AND_SUN R"(
in vec3 vWorld;
in vec3 vNormal;
in vec4 vColour;
uniform vec3 uCameraPosition;
uniform vec3 uFogColour;
uniform vec2 uFog;  // start distance, 1 / (end - start)
uniform float uShininess;
uniform float uHighlightExponent;
uniform vec3 uEmissive;
uniform bool uUnlit;
out vec4 fragColour;

float Fog(float distance) { return uUnlit ? 0.0 : clamp((distance - uFog.x) * uFog.y, 0.0, 1.0); }

#ifdef VERTEX_LIGHTING
in vec3 vLight;

void main() {
  vec3 colour = mix(vColour.rgb * vLight, uFogColour, Fog(length(uCameraPosition - vWorld)));
  fragColour = vec4(Encode(colour + uEmissive), vColour.a);
}
#else
#ifdef SHADOWS
in vec3 vShadow;
uniform highp sampler2DShadow uShadowMap;
uniform vec2 uShadowFade;  // start distance, 1 / length
#endif

// How much of the sun reaches this point: one filtered comparison, a soft 2x2-texel edge.
float SunVisibility(float distance) {
#ifdef SHADOWS
  if (vShadow.x <= 0.0 || vShadow.x >= 1.0 || vShadow.y <= 0.0 || vShadow.y >= 1.0 || vShadow.z >= 1.0) return 1.0;
  return mix(texture(uShadowMap, vShadow), 1.0, clamp((distance - uShadowFade.x) * uShadowFade.y, 0.0, 1.0));
#else
  return 1.0;
#endif
}

void main() {
  vec3 colour = vColour.rgb;
  if (!uUnlit) {
    vec3 n = normalize(vNormal);
    vec3 toEye = uCameraPosition - vWorld;
    float distance = length(toEye);
    float facing = dot(n, uTowardSun);
    float sun = facing > 0.0 ? SunVisibility(distance) * facing : 0.0;
    // Schlick's stand-in for pow(cosine, exponent): a division instead of a logarithm and a power per fragment.
    float cosine = max(dot(n, normalize(uTowardSun + toEye / max(distance, 1e-4))), 0.0);
    float highlight = uShininess * cosine / (uHighlightExponent - uHighlightExponent * cosine + cosine);
    colour = colour * (Ambient(n) + uSunLight * sun) + uSunLight * highlight * sign(sun);
    colour = mix(colour, uFogColour, Fog(distance));
  }
  fragColour = vec4(Encode(colour + uEmissive), vColour.a);
}
#endif
)";

// Only the position is transformed, since the shadow map stores nothing but depth. The attribute
// locations are the ones kMeshVertex uses, so the same vertex and instance layout can feed both
// programs; here uViewProjection has to hold the light's matrix instead of the camera's.
const char* const kDepthVertex = RAILSHOT_PLACED_VERTEX R"(
void main() { gl_Position = uViewProjection * mat4(aModel0, aModel1, aModel2, aModel3) * vec4(aPosition, 1.0); }
)";

// Depth is written by the fixed pipeline from the fragment's own position, so there is nothing to
// compute. The empty stage still has to exist, because GLSL ES 3.00 programs do not link without a
// fragment shader.
const char* const kDepthFragment = R"(
void main() {}
)";

// One triangle over the whole screen; each corner carries the view direction through it.
const char* const kSkyVertex = R"(
uniform mat4 uInverseViewProjection;  // of the camera's turn alone, without its position
out vec3 vDirection;
void main() {
  vec2 corner = vec2(float((gl_VertexID & 1) * 4 - 1), float((gl_VertexID & 2) * 2 - 1));
  vec4 far = uInverseViewProjection * vec4(corner, 1.0, 1.0);
  vDirection = far.xyz / far.w;
  gl_Position = vec4(corner, 1.0, 1.0);  // on the far plane
}
)";

// The interpolated direction is not of unit length, so it is normalised here before its height is
// used. Directions below the horizon clamp to 0 and take the plain horizon colour. The square root
// makes the gradient climb fastest near the horizon: a height of 0.25 already gives an even mix of
// both colours. The mix is done in linear light and encoded afterwards.
const char* const kSkyFragment = RAILSHOT_SRGB_ENCODE R"(
in vec3 vDirection;
uniform vec3 uSkyTop;
uniform vec3 uSkyHorizon;
out vec4 fragColour;
void main() {
  float up = max(normalize(vDirection).y, 0.0);
  fragColour = vec4(Encode(mix(uSkyHorizon, uSkyTop, sqrt(up))), 1.0);
}
)";

#undef RAILSHOT_SRGB_ENCODE
#undef RAILSHOT_PLACED_VERTEX
#undef RAILSHOT_AMBIENT_AND_SUN

}  // namespace engine::scene_shaders
