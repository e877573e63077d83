// GL backend: where the DejaVu fonts are.
// Implements: the search of the XDG font folders and /usr/share/fonts. Limits: DejaVu only. Depends on the
// C++ standard library.

#pragma once

#include <filesystem>
#include <optional>

namespace engine {

// DejaVu Sans, looked for in the user's and then the system's font folders (XDG, with /usr/share as the last
// resort), each in the subfolders the usual distributions install fonts-dejavu-core to. Empty when missing.
std::optional<std::filesystem::path> FindDejaVuSans();

}  // namespace engine
