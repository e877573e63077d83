#pragma once

#include <cstddef>
#include <memory>
#include <string>
#include <string_view>
#include <unordered_map>
#include <vector>

#include <nlohmann/json.hpp>

namespace engine::content {

struct JsonSyntaxError {
  int line = 0;
  std::string message;
};

// A parsed JSON text that still knows on which line each value was written, so that errors found long after
// parsing can point into the file.
class JsonDocument {
 public:
  // Deeper nesting is refused rather than walked, so that hostile files cannot exhaust the stack.
  static constexpr std::size_t kMaxDepth = 64;

  // Null, with `error` filled in, when the text is not valid JSON.
  static std::unique_ptr<JsonDocument> Parse(std::string_view text, JsonSyntaxError& error);

  JsonDocument(const JsonDocument&) = delete;
  JsonDocument& operator=(const JsonDocument&) = delete;

  const nlohmann::json& Root() const { return root_; }
  // The line of a value of this document (for a member, the line of its key); 0 for anything else.
  int LineOf(const nlohmann::json& value) const;

 private:
  class Builder;
  JsonDocument() = default;

  nlohmann::json root_;
  std::unordered_map<const nlohmann::json*, int> lines_;
};

}  // namespace engine::content
