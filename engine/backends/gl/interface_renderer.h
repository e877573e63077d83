// GL backend: the interface.
// Implements: images as tinted quads cut to their fill amount and labels as text textures, in hit-test order.
// Limits: no sprites. Depends on libepoxy.

#pragma once

#include <array>
#include <cstddef>
#include <filesystem>

#include <glm/glm.hpp>

#include "engine/backends/gl/gl_api.h"
#include "engine/backends/gl/gl_objects.h"
#include "engine/backends/gl/text_textures.h"

namespace engine {

class Image;
class Text;

// Draws the interface over the screen: images as tinted quads cut to their fill amount and labels as text,
// in the order the event system's hit test assumes (the last drawn is the one on top).
class InterfaceRenderer {
 public:
  // Needs a current GL context; throws std::runtime_error when the font cannot be opened.
  InterfaceRenderer(GlApi api, const std::filesystem::path& fontPath, std::size_t textCacheBytes);

  // Expects blending on and depth testing off.
  void Draw(glm::ivec2 screenSize);
  // The draw calls the last Draw issued.
  int DrawCalls() const { return drawCalls_; }

 private:
  struct Corner {
    glm::vec2 position;  // screen pixels
    glm::vec2 uv;
  };
  // Bottom left, bottom right, top right, top left.
  using Quad = std::array<Corner, 4>;

  void DrawImage(const Image& image);
  void DrawText(const Text& text);
  void DrawQuad(const Quad& quad, GLuint texture, glm::vec4 colour);

  GlProgram program_;
  GlVertexArray vertexArray_;
  GlBuffer vertices_;
  GlTexture white_;
  GLint projectionLocation_ = -1;
  GLint colourLocation_ = -1;
  TextTextures texts_;
  int drawCalls_ = 0;
};

}  // namespace engine
