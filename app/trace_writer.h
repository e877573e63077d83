#pragma once

#include <fstream>
#include <memory>
#include <ostream>
#include <string>
#include <string_view>

#include <nlohmann/json.hpp>

namespace app {

// Writes the game's events as one JSON object per line: {"t": game seconds, "frame": n, "event": NAME, ...}.
class TraceWriter {
 public:
  // "-" writes to standard output. Throws std::runtime_error naming the file when it cannot be opened.
  explicit TraceWriter(const std::string& path);
  // Writes to a caller's stream (tests).
  explicit TraceWriter(std::ostream& out);

  // `fields` (a JSON object) is merged after t, frame and event.
  void Write(std::string_view event, const nlohmann::ordered_json& fields = nlohmann::ordered_json::object());
  void Flush() { out_->flush(); }

 private:
  std::unique_ptr<std::ofstream> file_;
  std::ostream* out_;
};

}  // namespace app
