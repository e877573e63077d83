#pragma once

#include <functional>
#include <optional>
#include <string>
#include <vector>

#include <glm/vec2.hpp>

#include "app/input_script.h"
#include "engine/input/input.h"

namespace app {

// Feeds a parsed input script to the engine's input as finger 0, frame by frame.
class ScriptPlayer {
 public:
  // Finds the screen centre of the active interface object with this name.
  using Locator = std::function<std::optional<glm::vec2>(const std::string& name)>;

  ScriptPlayer(std::vector<ScriptAction> actions, engine::Input& input, Locator locate);

  enum class Outcome { Continue, Quit, Error };
  // Applies every action due by `realTime` (the real time of the frame about to run). A tap presses now and
  // releases before the next frame.
  Outcome Apply(double realTime);
  const std::string& Error() const { return error_; }
  bool Finished() const { return next_ >= actions_.size() && !releaseTap_; }

 private:
  std::vector<ScriptAction> actions_;
  std::size_t next_ = 0;
  engine::Input& input_;
  Locator locate_;
  bool releaseTap_ = false;
  glm::vec2 lastPosition_{0.0f};
  std::string error_;
};

}  // namespace app
