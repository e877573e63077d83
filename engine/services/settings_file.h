#pragma once

#include <filesystem>
#include <system_error>

namespace engine {

// $XDG_DATA_HOME/railshot/settings.db, else $HOME/.local/share/railshot/settings.db.
// Empty and relative values are ignored; empty when neither gives a location.
std::filesystem::path DefaultSettingsPath();

// Renames `file` to "<file>.corrupt-<UTC time>" (with "-2", "-3"... when that
// name is taken), so that no earlier file is overwritten. Returns the new
// path; empty on failure.
std::filesystem::path MoveAside(const std::filesystem::path& file, std::error_code& error);

}  // namespace engine
