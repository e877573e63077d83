/*
 * Gives each object its own uniquely named directory under gtest's temporary folder, so tests
 * running side by side do not share files. The object must outlive whatever still reads from
 * Root().
 */
#pragma once

#include <filesystem>
#include <fstream>
#include <map>
#include <stdexcept>
#include <string>

#include <gtest/gtest.h>
#include <stdlib.h>  // mkdtemp

namespace testing_support {

// A content folder written for one test (asset path to file text) and removed after it.
class ContentFolder {
 public:
  explicit ContentFolder(const std::map<std::string, std::string>& files) {
    std::string pattern = (std::filesystem::path(::testing::TempDir()) / "railshot-content-XXXXXX").string();
    // mkdtemp overwrites the six X's in place, which is why the pattern is a mutable string and
    // root_ is assigned only afterwards.
    if (!mkdtemp(pattern.data())) throw std::runtime_error("no temporary folder");
    root_ = pattern;
    for (const auto& [path, text] : files) {
      std::filesystem::create_directories((root_ / path).parent_path());
      std::ofstream(root_ / path) << text;
    }
  }
  ~ContentFolder() { std::filesystem::remove_all(root_); }
  ContentFolder(const ContentFolder&) = delete;
  ContentFolder& operator=(const ContentFolder&) = delete;

  const std::filesystem::path& Root() const { return root_; }

 private:
  std::filesystem::path root_;
};

}  // namespace testing_support
