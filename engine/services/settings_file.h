#pragma once

#include <filesystem>
#include <string>
#include <system_error>

namespace engine {

// $XDG_DATA_HOME/railshot/settings.db, else $HOME/.local/share/railshot/settings.db.
// Empty and relative values are ignored; empty when neither gives a location.
std::filesystem::path DefaultSettingsPath();

// Why `file` (which need not exist) cannot be written: "its folder is read-only" or "the file is read-only";
// empty when it can be. Permission bits that grant nobody write access count even for a user whose privileges
// would override them (root): they are the owner's wish that the file stay as it is.
std::string WriteRefusal(const std::filesystem::path& file);

// Renames `file` to "<file>.corrupt-<UTC time>" (with "-2", "-3"... when that
// name is taken), so that no earlier file is overwritten. Returns the new
// path; empty on failure.
std::filesystem::path MoveAside(const std::filesystem::path& file, std::error_code& error);

}  // namespace engine
