/*
 * Reads members of a JSON object and reports what is wrong to the ParseContext, leaving the caller
 * to stop.
 */
#include "engine/content/json_keys.h"

#include <algorithm>
#include <string>

#include <nlohmann/json.hpp>

namespace engine::content {

std::string Shown(const nlohmann::json& value) {
  constexpr std::size_t kLongest = 40;
  // Without the replace handler, dump throws on text that is not valid UTF-8.
  std::string text = value.dump(-1, ' ', false, nlohmann::json::error_handler_t::replace);
  // The dots come on top of the limit: 50 bytes become 43.
  if (text.size() > kLongest) text = text.substr(0, kLongest) + "...";
  return text;
}

bool OnlyKeys(const nlohmann::json& value, std::initializer_list<std::string_view> allowed, ParseContext& context) {
  bool ok = true;
  for (const auto& [key, member] : value.items()) {
    // The scan goes on after a bad key, so one pass reports them all.
    if (std::find(allowed.begin(), allowed.end(), key) != allowed.end()) continue;
    context.Report(member, key, "unknown key '" + key + "'");
    ok = false;
  }
  return ok;
}

const nlohmann::json* RequiredString(const nlohmann::json& value, std::string_view key, ParseContext& context) {
  const auto found = value.find(key);
  if (found == value.end()) {
    // An absent member has no line, so the enclosing object stands in.
    context.Report(value, key, "missing '" + std::string(key) + "'");
    return nullptr;
  }
  if (!found->is_string()) {
    context.Report(*found, key, "'" + std::string(key) + "' must be a string");
    return nullptr;
  }
  return &*found;
}

}  // namespace engine::content
