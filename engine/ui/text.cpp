#include "engine/ui/text.h"

namespace engine {

void Text::SetText(std::string value) {
  if (value == text_) return;
  text_ = std::move(value);
  const std::string announced = text_;  // listeners see this text even if one of them sets another
  textChanged.Raise(announced);
}

}  // namespace engine
