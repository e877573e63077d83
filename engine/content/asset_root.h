#pragma once

#include <filesystem>
#include <optional>
#include <string>
#include <string_view>

namespace engine::content {

// The assets folder. Asset paths are relative to it and may not leave it: not absolute, not through "..", not
// through a symbolic link that points outside.
class AssetRoot {
 public:
  explicit AssetRoot(const std::filesystem::path& folder);

  const std::filesystem::path& Folder() const { return folder_; }

  // The normal form of an asset path ("templates/enemy.json"), or nullopt with `error` saying why it is refused.
  std::optional<std::string> Normalize(std::string_view assetPath, std::string& error) const;
  std::filesystem::path FileOf(const std::string& normalized) const { return folder_ / normalized; }
  // The contents of a file given by its normal asset path; nullopt when it cannot be read.
  std::optional<std::string> Read(const std::string& normalized) const;

 private:
  std::filesystem::path folder_;  // canonical
};

}  // namespace engine::content
