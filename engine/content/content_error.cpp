/*
 * Formats a content error as one line of text, leaving out the line number and each part of the
 * place that is not known.
 */
#include "engine/content/content_error.h"

namespace engine::content {

std::string ContentError::ToString() const {
  std::string text = file;
  if (line > 0) text += ":" + std::to_string(line);
  text += ": ";
  if (!objectPath.empty()) text += "object '" + objectPath + "': ";
  if (!component.empty()) text += "component '" + component + "': ";
  if (!field.empty()) text += "field '" + field + "': ";
  text += message;
  return text;
}

}  // namespace engine::content
