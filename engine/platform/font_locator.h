#pragma once

#include <filesystem>
#include <optional>

namespace engine {

// DejaVu Sans, looked for in the user's and then the system's font folders (XDG, with /usr/share as the last
// resort), each in the subfolders the usual distributions install fonts-dejavu-core to. Empty when missing.
std::optional<std::filesystem::path> FindDejaVuSans();

}  // namespace engine
