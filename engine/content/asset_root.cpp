/*
 * Confines asset paths to one folder. The constructor fixes the folder's canonical form, Normalize
 * resolves a requested path against it and returns the relative form, and Read opens a file by
 * that form. Read does no checking of its own and takes its argument as already normalized.
 */
#include "engine/content/asset_root.h"

#include <algorithm>
#include <fstream>
#include <sstream>
#include <system_error>

namespace engine::content {
namespace {

std::filesystem::path Canonical(const std::filesystem::path& path) {
  std::error_code failed;
  std::filesystem::path canonical = std::filesystem::weakly_canonical(path, failed);
  // weakly_canonical resolves links in the part of the path that exists, so a missing file still
  // gets a usable form; on an error the path is only tidied as text.
  return failed ? path.lexically_normal() : canonical;
}

bool IsInside(const std::filesystem::path& path, const std::filesystem::path& folder) {
  const auto [folderEnd, pathEnd] = std::mismatch(folder.begin(), folder.end(), path.begin(), path.end());
  // Compares whole path elements, so "/game/assets2/x" is not inside "/game/assets". The folder
  // itself does not count as inside.
  return folderEnd == folder.end() && pathEnd != path.end();
}

}  // namespace

AssetRoot::AssetRoot(const std::filesystem::path& folder) : folder_(Canonical(std::filesystem::absolute(folder))) {
  // A trailing slash leaves an empty last element, which no path inside the folder would match in
  // IsInside.
  if (folder_.filename().empty()) folder_ = folder_.parent_path();
}

std::optional<std::string> AssetRoot::Read(const std::string& normalized) const {
  std::error_code failed;
  if (!std::filesystem::is_regular_file(FileOf(normalized), failed)) return std::nullopt;
  std::ifstream file(FileOf(normalized), std::ios::binary);
  if (!file) return std::nullopt;
  std::ostringstream text;
  text << file.rdbuf();
  if (file.bad()) return std::nullopt;
  return std::move(text).str();
}

std::optional<std::string> AssetRoot::Normalize(std::string_view assetPath, std::string& error) const {
  if (assetPath.empty()) {
    error = "empty asset path";
    return std::nullopt;
  }
  if (assetPath.find('\0') != std::string_view::npos) {
    error = "asset path contains a NUL character";
    return std::nullopt;
  }
  const std::filesystem::path relative(assetPath);
  if (relative.has_root_path()) {
    error = "asset path '" + std::string(assetPath) + "' is absolute; asset paths are relative to the assets folder";
    return std::nullopt;
  }
  // Links and ".." have to be resolved before the containment test, which only compares names.
  const std::filesystem::path resolved = Canonical(folder_ / relative);
  if (!IsInside(resolved, folder_)) {
    error = "asset path '" + std::string(assetPath) + "' leads outside the assets folder";
    return std::nullopt;
  }
  return resolved.lexically_relative(folder_).generic_string();
}

}  // namespace engine::content
