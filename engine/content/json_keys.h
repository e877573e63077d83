#pragma once

#include <initializer_list>
#include <string>
#include <string_view>

#include <nlohmann/json_fwd.hpp>

#include "engine/content/parse_context.h"

namespace engine::content {

// Reports every key of the JSON object `value` that is not in `allowed`; true when there is none.
bool OnlyKeys(const nlohmann::json& value, std::initializer_list<std::string_view> allowed, ParseContext& context);

// A short rendering of a value for messages.
std::string Shown(const nlohmann::json& value);

// The member `key` of the JSON object `value` when it is a string; reports a missing or mistyped one.
const nlohmann::json* RequiredString(const nlohmann::json& value, std::string_view key, ParseContext& context);

}  // namespace engine::content
