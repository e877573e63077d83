#include "engine/content/validate_content.h"

#include "engine/content/content_library.h"

namespace engine::content {

std::vector<std::string> ValidateContent(const Registry& registry, const std::filesystem::path& assetsFolder) {
  ContentLibrary library(registry, assetsFolder);
  std::vector<std::string> lines;
  for (const ContentError& error : library.Validate()) lines.push_back(error.ToString());
  return lines;
}

}  // namespace engine::content
