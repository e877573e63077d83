// GL backend: the interface.
// Implements: images as tinted shapes (rectangles, rounded rectangles, circles, rings and icons drawn from distance
// fields) cut to their fill amount, and labels as text textures with outlines and drop shadows, in hit-test order.
// Limits: no sprites; colours are drawn as authored (display values), so the interface pass wants sRGB encoding
// off. Depends on libepoxy.

#pragma once

#include <array>
#include <cstddef>
#include <filesystem>
#include <vector>

#include <glm/glm.hpp>

#include "engine/backends/gl/gl_api.h"
#include "engine/backends/gl/gl_objects.h"
#include "engine/backends/gl/text_textures.h"

namespace engine {

class Graphic;
class Image;
class Text;

// Draws the interface over the screen in the order the event system's hit test assumes (the last drawn is the one
// on top). One draw call per image and per label: a label's outline and shadow are drawn with its glyphs.
class InterfaceRenderer {
 public:
  // Needs a current GL context; throws std::runtime_error when the font cannot be opened.
  InterfaceRenderer(GlApi api, const std::filesystem::path& fontPath, std::size_t textCacheBytes);

  // Expects blending on and depth testing off.
  void Draw(glm::ivec2 screenSize);
  // The draw calls the last Draw issued.
  int DrawCalls() const { return drawCalls_; }
  // Label textures rendered since the start (see TextTextures::Rendered).
  std::size_t TextsRendered() const { return textures_.Rendered(); }

 private:
  struct Corner {
    glm::vec2 position;  // screen pixels
    glm::vec2 uv;
    glm::vec2 point;  // the image's own units from its rectangle's centre
  };
  // Bottom left, bottom right, top right, top left.
  using Quad = std::array<Corner, 4>;

  struct ShapeUniforms {
    GLint projection = -1;
    GLint colour = -1;
    GLint halfSize = -1;
    GLint cornerRadius = -1;
    GLint thickness = -1;
  };
  struct TextUniforms {
    GLint projection = -1;
    GLint colour = -1;
    GLint outlineColour = -1;
    GLint shadowColour = -1;
    GLint shadowUv = -1;
  };

  void DrawImage(const Image& image);
  void DrawText(const Text& text);
  void Submit(const Quad& quad);

  struct ShapeProgram {
    GlProgram program;
    ShapeUniforms uniforms;
  };
  static ShapeProgram MakeShapeProgram(GlApi api, int shape);

  std::vector<ShapeProgram> shapes_;  // indexed by ImageShape
  GlProgram texts_;
  TextUniforms textUniforms_;
  GlVertexArray vertexArray_;
  GlBuffer vertices_;
  TextTextures textures_;
  TextKey lookup_;  // reused, so that finding a label's texture allocates nothing
  std::vector<Graphic*> graphics_;  // reused every frame
  int drawCalls_ = 0;
  glm::ivec2 projectedSize_{0};  // the screen size the programs' projection was set for
};

}  // namespace engine
