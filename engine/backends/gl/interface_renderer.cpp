// GL backend: the interface. (see interface_renderer.h)

#include "engine/backends/gl/interface_renderer.h"

#include <algorithm>
#include <cmath>
#include <string>
#include <utility>

#include <glm/gtc/matrix_transform.hpp>
#include <glm/gtc/type_ptr.hpp>

#include "engine/backends/gl/interface_shaders.h"
#include "engine/scene/scene_object.h"
#include "engine/ui/canvas.h"
#include "engine/ui/image.h"
#include "engine/ui/rect_transform.h"
#include "engine/ui/text.h"
#include "engine/ui/ui_raycast.h"

namespace engine {

namespace {

// The shape shader numbers the shapes as the enumeration does.
static_assert(static_cast<int>(ImageShape::Rectangle) == 0 && static_cast<int>(ImageShape::RoundedRectangle) == 1 &&
              static_cast<int>(ImageShape::Gear) == 11);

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

// The scale of the root canvas above a transform; 0 when there is none.
float CanvasScaleAbove(const Transform& transform) {
  float scale = 0.0f;
  for (const Transform* t = &transform; t; t = t->Parent()) {
    if (const Canvas* canvas = t->Owner().GetComponent<Canvas>(); canvas && canvas->Enabled()) {
      scale = canvas->ScaleFactor();
    }
  }
  return scale;
}

// Texels per screen pixel for a label drawn at `pixelsPerUnit`. A label at its canvas's scale gets one texel a
// pixel. One scaled beyond it, as a tween grows and shrinks it, is rendered at the next quarter octave above that
// scale and drawn a little smaller: a texture per step instead of one per frame.
float TextureStep(const Text& text, float pixelsPerUnit) {
  const float canvasScale = CanvasScaleAbove(text.GetTransform());
  if (canvasScale <= 0.0f) return 1.0f;
  const float extra = pixelsPerUnit / canvasScale;
  if (std::abs(extra - 1.0f) < 1e-4f) return 1.0f;
  const float step = std::exp2(std::ceil(std::log2(extra) * 4.0f - 1e-4f) / 4.0f);
  return step / extra;
}

}  // namespace

InterfaceRenderer::InterfaceRenderer(GlApi api, const std::filesystem::path& fontPath, std::size_t textCacheBytes)
    : texts_(MakeProgram(api, interface_shaders::kVertex, interface_shaders::kTextFragment)),
      vertexArray_(MakeVertexArray()),
      vertices_(MakeBuffer()),
      textures_(fontPath, textCacheBytes) {
  for (int shape = 0; shape <= static_cast<int>(ImageShape::Gear); ++shape) shapes_.push_back(MakeShapeProgram(api, shape));
  const GLuint texts = texts_.Name();
  textUniforms_ = {glGetUniformLocation(texts, "uProjection"), glGetUniformLocation(texts, "uColour"),
                   glGetUniformLocation(texts, "uOutlineColour"), glGetUniformLocation(texts, "uShadowColour"),
                   glGetUniformLocation(texts, "uShadowUv")};
  glUseProgram(texts);
  glUniform1i(glGetUniformLocation(texts, "uTexture"), 0);

  glBindVertexArray(vertexArray_.Name());
  glBindBuffer(GL_ARRAY_BUFFER, vertices_.Name());
  glBufferData(GL_ARRAY_BUFFER, sizeof(Quad), nullptr, GL_DYNAMIC_DRAW);
  const auto attribute = [](GLuint index, std::size_t offset) {
    glEnableVertexAttribArray(index);
    glVertexAttribPointer(index, 2, GL_FLOAT, GL_FALSE, sizeof(Corner), reinterpret_cast<const void*>(offset));
  };
  attribute(0, offsetof(Corner, position));
  attribute(1, offsetof(Corner, uv));
  attribute(2, offsetof(Corner, point));
  glBindVertexArray(0);
}

InterfaceRenderer::ShapeProgram InterfaceRenderer::MakeShapeProgram(GlApi api, int shape) {
  GlProgram program = MakeProgram(api, interface_shaders::kVertex, interface_shaders::kShapeFragment,
                                  "#define SHAPE " + std::to_string(shape) + "\n");
  const GLuint name = program.Name();
  const ShapeUniforms uniforms{glGetUniformLocation(name, "uProjection"), glGetUniformLocation(name, "uColour"),
                               glGetUniformLocation(name, "uHalfSize"), glGetUniformLocation(name, "uCornerRadius"),
                               glGetUniformLocation(name, "uThickness")};
  return {std::move(program), uniforms};
}

void InterfaceRenderer::Draw(glm::ivec2 screenSize) {
  // A program keeps its uniforms: the thirteen are told of the screen only when its size changes.
  if (screenSize != projectedSize_) {
    projectedSize_ = screenSize;
    const glm::mat4 projection =
        glm::ortho(0.0f, static_cast<float>(screenSize.x), 0.0f, static_cast<float>(screenSize.y), -1.0f, 1.0f);
    glUseProgram(texts_.Name());
    glUniformMatrix4fv(textUniforms_.projection, 1, GL_FALSE, glm::value_ptr(projection));
    for (const ShapeProgram& shape : shapes_) {
      glUseProgram(shape.program.Name());
      glUniformMatrix4fv(shape.uniforms.projection, 1, GL_FALSE, glm::value_ptr(projection));
    }
  }
  drawCalls_ = 0;
  glActiveTexture(GL_TEXTURE0);
  glBindVertexArray(vertexArray_.Name());
  glBindBuffer(GL_ARRAY_BUFFER, vertices_.Name());
  GraphicsInDrawOrder(graphics_);
  for (const Graphic* graphic : graphics_) {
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
  const glm::vec2 centre = rect.Centre();
  const auto corner = [&](glm::vec2 local, glm::vec2 uv) { return Corner{ToScreen(toWorld, local), uv, local - centre}; };
  const Quad quad{corner(rect.min, {0.0f, 1.0f}), corner({right, rect.min.y}, {fill, 1.0f}),
                  corner({right, rect.max.y}, {fill, 0.0f}), corner({rect.min.x, rect.max.y}, {0.0f, 0.0f})};
  const ShapeProgram& shape = shapes_[static_cast<std::size_t>(image.shape)];
  glUseProgram(shape.program.Name());
  glUniform4fv(shape.uniforms.colour, 1, glm::value_ptr(image.color));
  glUniform2fv(shape.uniforms.halfSize, 1, glm::value_ptr(rect.Size() * 0.5f));
  glUniform1f(shape.uniforms.cornerRadius, image.cornerRadius);
  glUniform1f(shape.uniforms.thickness, image.thickness);
  Submit(quad);
}

void InterfaceRenderer::DrawText(const Text& text) {
  if (text.color.a <= 0.0f) return;
  const Rect rect = text.Rectangle()->LocalRect();
  const glm::mat4& toWorld = text.GetTransform().LocalToWorld();
  // Screen pixels per local unit along each axis of the rectangle.
  const glm::vec2 pixelsPerUnit(glm::length(glm::vec2(toWorld[0])), glm::length(glm::vec2(toWorld[1])));
  if (pixelsPerUnit.x <= 0.0f || pixelsPerUnit.y <= 0.0f) return;
  const glm::vec2 texelsPerUnit = pixelsPerUnit * TextureStep(text, pixelsPerUnit.y);
  lookup_.text.assign(text.GetText());
  lookup_.pixelSize = static_cast<int>(std::lround(static_cast<float>(text.fontSize) * texelsPerUnit.y));
  lookup_.wrapWidth = std::max(0, static_cast<int>(std::lround(rect.Size().x * texelsPerUnit.x)));
  lookup_.lines = LinesOf(text.alignment);
  const bool outlined = text.outlineColor.a > 0.0f && text.outlineWidth > 0.0f;
  const bool shadowed = text.shadowColor.a > 0.0f && text.shadowOffset != glm::vec2(0.0f);
  // The outline and the shadow are measured in texels.
  const float outlineTexels = outlined ? text.outlineWidth * texelsPerUnit.y : 0.0f;
  lookup_.outlineQuarterTexels = static_cast<int>(std::lround(outlineTexels * 4.0f));
  const TextTexture* texture = textures_.Get(lookup_);
  if (!texture || texture->width == 0) return;

  // The quad grows round the glyphs by whole texels on every side, room for the rim and the shadow; the texture
  // holds the glyphs with the rim's room round them.
  const glm::vec2 shadowTexels = shadowed ? text.shadowOffset * texelsPerUnit : glm::vec2(0.0f);
  const float rimRoom = static_cast<float>(texture->padding);
  const float padding =
      std::max(rimRoom, std::ceil(outlineTexels + std::max(std::abs(shadowTexels.x), std::abs(shadowTexels.y))));
  const glm::vec2 textureSize(static_cast<float>(texture->width), static_cast<float>(texture->height));
  const glm::vec2 glyphs = textureSize - glm::vec2(2.0f * rimRoom);
  const glm::vec2 texels = glyphs + glm::vec2(2.0f * padding);
  const glm::vec2 local = glyphs / texelsPerUnit;
  const glm::vec2 pad = glm::vec2(padding) / texelsPerUnit;
  const glm::vec2 corner = AlignedCorner(rect, local, text.alignment) - pad;
  const glm::vec2 size = local + 2.0f * pad;
  const glm::vec2 uvMin = glm::vec2(rimRoom - padding) / textureSize;
  const glm::vec2 uvMax = glm::vec2(1.0f) - uvMin;
  Quad quad{{{ToScreen(toWorld, corner), {uvMin.x, uvMax.y}, {}},
             {ToScreen(toWorld, corner + glm::vec2(size.x, 0.0f)), uvMax, {}},
             {ToScreen(toWorld, corner + size), {uvMax.x, uvMin.y}, {}},
             {ToScreen(toWorld, corner + glm::vec2(0.0f, size.y)), uvMin, {}}}};
  // An upright label drawn one texel a pixel lands on whole pixels, so that it stays sharp.
  const bool upright = toWorld[0][1] == 0.0f && toWorld[1][0] == 0.0f && toWorld[0][0] > 0.0f && toWorld[1][1] > 0.0f;
  if (upright && texelsPerUnit == pixelsPerUnit) {
    const glm::vec2 origin = glm::round(quad[0].position);
    quad[0].position = origin;
    quad[1].position = origin + glm::vec2(texels.x, 0.0f);
    quad[2].position = origin + texels;
    quad[3].position = origin + glm::vec2(0.0f, texels.y);
  }
  glUseProgram(texts_.Name());
  glBindTexture(GL_TEXTURE_2D, texture->texture.Name());
  glUniform4fv(textUniforms_.colour, 1, glm::value_ptr(text.color));
  glUniform4fv(textUniforms_.outlineColour, 1, glm::value_ptr(outlined ? text.outlineColor : glm::vec4(0.0f)));
  glUniform4fv(textUniforms_.shadowColour, 1, glm::value_ptr(shadowed ? text.shadowColor : glm::vec4(0.0f)));
  // Texture rows run top down while the offset points up.
  glUniform2fv(textUniforms_.shadowUv, 1, glm::value_ptr(shadowTexels * glm::vec2(1.0f, -1.0f) / textureSize));
  Submit(quad);
}

void InterfaceRenderer::Submit(const Quad& quad) {
  glBufferSubData(GL_ARRAY_BUFFER, 0, sizeof(Quad), quad.data());
  glDrawArrays(GL_TRIANGLE_FAN, 0, 4);
  ++drawCalls_;
}

}  // namespace engine
