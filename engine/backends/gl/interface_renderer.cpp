// GL backend: the interface. (see interface_renderer.h)

#include "engine/backends/gl/interface_renderer.h"

#include <algorithm>
#include <cmath>

#include <glm/gtc/matrix_transform.hpp>
#include <glm/gtc/type_ptr.hpp>

#include "engine/scene/scene_object.h"
#include "engine/ui/image.h"
#include "engine/ui/rect_transform.h"
#include "engine/ui/text.h"
#include "engine/ui/ui_raycast.h"

namespace engine {

namespace {

constexpr const char* kVertexShader = R"(
layout(location = 0) in vec2 aPosition;
layout(location = 1) in vec2 aUv;
uniform mat4 uProjection;
out vec2 vUv;
void main() {
  vUv = aUv;
  gl_Position = uProjection * vec4(aPosition, 0.0, 1.0);
}
)";

constexpr const char* kFragmentShader = R"(
in vec2 vUv;
uniform sampler2D uTexture;
uniform vec4 uColour;
out vec4 fragColour;
void main() {
  fragColour = texture(uTexture, vUv) * uColour;
}
)";

LineAlignment LinesOf(TextAlignment alignment) {
  switch (alignment) {
    case TextAlignment::UpperCenter:
    case TextAlignment::MiddleCenter:
    case TextAlignment::LowerCenter:
      return LineAlignment::Center;
    case TextAlignment::UpperRight:
    case TextAlignment::MiddleRight:
    case TextAlignment::LowerRight:
      return LineAlignment::Right;
    default:
      return LineAlignment::Left;
  }
}

// Where a block of `size` goes inside `rect`: its bottom-left corner.
glm::vec2 AlignedCorner(const Rect& rect, glm::vec2 size, TextAlignment alignment) {
  const int index = static_cast<int>(alignment);
  const int column = index % 3;  // left, centre, right
  const int row = index / 3;     // upper, middle, lower
  const float x = column == 0 ? rect.min.x : column == 1 ? rect.Centre().x - size.x * 0.5f : rect.max.x - size.x;
  const float y = row == 0 ? rect.max.y - size.y : row == 1 ? rect.Centre().y - size.y * 0.5f : rect.min.y;
  return {x, y};
}

glm::vec2 ToScreen(const glm::mat4& toWorld, glm::vec2 local) { return glm::vec2(toWorld * glm::vec4(local, 0.0f, 1.0f)); }

}  // namespace

InterfaceRenderer::InterfaceRenderer(GlApi api, const std::filesystem::path& fontPath, std::size_t textCacheBytes)
    : program_(MakeProgram(api, kVertexShader, kFragmentShader)),
      vertexArray_(MakeVertexArray()),
      vertices_(MakeBuffer()),
      white_(MakeTexture()),
      texts_(fontPath, textCacheBytes) {
  projectionLocation_ = glGetUniformLocation(program_.Name(), "uProjection");
  colourLocation_ = glGetUniformLocation(program_.Name(), "uColour");
  glUseProgram(program_.Name());
  glUniform1i(glGetUniformLocation(program_.Name(), "uTexture"), 0);

  glBindVertexArray(vertexArray_.Name());
  glBindBuffer(GL_ARRAY_BUFFER, vertices_.Name());
  glBufferData(GL_ARRAY_BUFFER, sizeof(Quad), nullptr, GL_DYNAMIC_DRAW);
  glEnableVertexAttribArray(0);
  glVertexAttribPointer(0, 2, GL_FLOAT, GL_FALSE, sizeof(Corner), reinterpret_cast<const void*>(offsetof(Corner, position)));
  glEnableVertexAttribArray(1);
  glVertexAttribPointer(1, 2, GL_FLOAT, GL_FALSE, sizeof(Corner), reinterpret_cast<const void*>(offsetof(Corner, uv)));
  glBindVertexArray(0);

  // Plain images are the colour times this one white texel.
  const unsigned char white[4] = {255, 255, 255, 255};
  glBindTexture(GL_TEXTURE_2D, white_.Name());
  glTexImage2D(GL_TEXTURE_2D, 0, GL_RGBA8, 1, 1, 0, GL_RGBA, GL_UNSIGNED_BYTE, white);
  glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, GL_NEAREST);
  glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, GL_NEAREST);
}

void InterfaceRenderer::Draw(glm::ivec2 screenSize) {
  const glm::mat4 projection =
      glm::ortho(0.0f, static_cast<float>(screenSize.x), 0.0f, static_cast<float>(screenSize.y), -1.0f, 1.0f);
  glUseProgram(program_.Name());
  glUniformMatrix4fv(projectionLocation_, 1, GL_FALSE, glm::value_ptr(projection));
  drawCalls_ = 0;
  glActiveTexture(GL_TEXTURE0);
  glBindVertexArray(vertexArray_.Name());
  glBindBuffer(GL_ARRAY_BUFFER, vertices_.Name());
  for (const Graphic* graphic : GraphicsInDrawOrder()) {
    if (!graphic->Rectangle()) continue;
    if (const auto* image = dynamic_cast<const Image*>(graphic)) DrawImage(*image);
    if (const auto* text = dynamic_cast<const Text*>(graphic)) DrawText(*text);
  }
  glBindVertexArray(0);
}

void InterfaceRenderer::DrawImage(const Image& image) {
  const float fill = image.FillAmount();
  if (fill <= 0.0f || image.color.a <= 0.0f) return;
  const Rect rect = image.Rectangle()->LocalRect();
  const float right = rect.min.x + rect.Size().x * fill;
  const glm::mat4& toWorld = image.GetTransform().LocalToWorld();
  const Quad quad{{{ToScreen(toWorld, rect.min), {0.0f, 1.0f}},
                   {ToScreen(toWorld, {right, rect.min.y}), {fill, 1.0f}},
                   {ToScreen(toWorld, {right, rect.max.y}), {fill, 0.0f}},
                   {ToScreen(toWorld, {rect.min.x, rect.max.y}), {0.0f, 0.0f}}}};
  DrawQuad(quad, white_.Name(), image.color);
}

void InterfaceRenderer::DrawText(const Text& text) {
  if (text.color.a <= 0.0f) return;
  const Rect rect = text.Rectangle()->LocalRect();
  const glm::mat4& toWorld = text.GetTransform().LocalToWorld();
  // Screen pixels per local unit along each axis of the rectangle.
  const float scaleX = glm::length(glm::vec2(toWorld[0]));
  const float scaleY = glm::length(glm::vec2(toWorld[1]));
  if (scaleX <= 0.0f || scaleY <= 0.0f) return;
  const TextKey key{text.GetText(), static_cast<int>(std::lround(static_cast<float>(text.fontSize) * scaleY)),
                    std::max(0, static_cast<int>(std::lround(rect.Size().x * scaleX))), LinesOf(text.alignment)};
  const TextTexture* texture = texts_.Get(key);
  if (!texture || texture->width == 0) return;
  const glm::vec2 pixels(static_cast<float>(texture->width), static_cast<float>(texture->height));
  const glm::vec2 local = pixels / glm::vec2(scaleX, scaleY);
  const glm::vec2 corner = AlignedCorner(rect, local, text.alignment);
  Quad quad{{{ToScreen(toWorld, corner), {0.0f, 1.0f}},
             {ToScreen(toWorld, corner + glm::vec2(local.x, 0.0f)), {1.0f, 1.0f}},
             {ToScreen(toWorld, corner + local), {1.0f, 0.0f}},
             {ToScreen(toWorld, corner + glm::vec2(0.0f, local.y)), {0.0f, 0.0f}}}};
  // An upright label lands on whole pixels, one texel a pixel, so that it stays sharp.
  const bool upright = toWorld[0][1] == 0.0f && toWorld[1][0] == 0.0f && toWorld[0][0] > 0.0f && toWorld[1][1] > 0.0f;
  if (upright) {
    const glm::vec2 origin = glm::round(quad[0].position);
    quad[0].position = origin;
    quad[1].position = origin + glm::vec2(pixels.x, 0.0f);
    quad[2].position = origin + pixels;
    quad[3].position = origin + glm::vec2(0.0f, pixels.y);
  }
  DrawQuad(quad, texture->texture.Name(), text.color);
}

void InterfaceRenderer::DrawQuad(const Quad& quad, GLuint texture, glm::vec4 colour) {
  glBufferSubData(GL_ARRAY_BUFFER, 0, sizeof(Quad), quad.data());
  glBindTexture(GL_TEXTURE_2D, texture);
  glUniform4fv(colourLocation_, 1, glm::value_ptr(colour));
  glDrawArrays(GL_TRIANGLE_FAN, 0, 4);
  ++drawCalls_;
}

}  // namespace engine
