// GL backend: where the DejaVu fonts are. (see font_locator.h)

#include "engine/backends/gl/font_locator.h"

#include <cstdlib>
#include <sstream>
#include <string>
#include <vector>

namespace engine {

namespace {

// Lists the places where the font could be, most preferred first, and returns the first that is a
// regular file. The user's own folder therefore wins over the system ones. The environment and the
// disk are read afresh on every call.
constexpr const char* kFileName = "DejaVuSans.ttf";

void AddFontFolder(std::vector<std::filesystem::path>& paths, const std::filesystem::path& fonts) {
  // The empty name stands for the font folder itself: "/usr/share/fonts" also gives
  // "/usr/share/fonts/DejaVuSans.ttf".
  for (const char* sub : {"truetype/dejavu", "TTF", "dejavu", "dejavu-sans-fonts", ""}) {
    paths.push_back(fonts / sub / kFileName);
  }
}

std::vector<std::filesystem::path> Candidates() {
  std::vector<std::filesystem::path> paths;
  const char* dataHome = std::getenv("XDG_DATA_HOME");
  const char* home = std::getenv("HOME");
  // A variable set to nothing counts as unset, so HOME still gets its turn.
  if (dataHome && *dataHome) {
    AddFontFolder(paths, std::filesystem::path(dataHome) / "fonts");
  } else if (home && *home) {
    AddFontFolder(paths, std::filesystem::path(home) / ".local/share/fonts");
  }
  const char* dataDirs = std::getenv("XDG_DATA_DIRS");
  std::istringstream dirs(dataDirs && *dataDirs ? dataDirs : "/usr/local/share:/usr/share");
  for (std::string dir; std::getline(dirs, dir, ':');) {
    if (!dir.empty()) AddFontFolder(paths, std::filesystem::path(dir) / "fonts");
  }
  // Debian's own place, whatever XDG_DATA_DIRS says.
  AddFontFolder(paths, "/usr/share/fonts");
  return paths;
}

}  // namespace

std::optional<std::filesystem::path> FindDejaVuSans() {
  for (const std::filesystem::path& path : Candidates()) {
    // With an error code, a missing or unreadable path is passed over instead of throwing.
    std::error_code error;
    if (std::filesystem::is_regular_file(path, error)) return path;
  }
  return std::nullopt;
}

}  // namespace engine
