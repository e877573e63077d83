#pragma once

#include <filesystem>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

struct sqlite3;
struct sqlite3_stmt;

namespace engine {

// The SQLite file behind a SettingsStore: one table of integer values by
// text key. Every write is its own committed transaction.
class SettingsDatabase {
 public:
  enum class Status {
    Ok,
    NotAStore,  // readable, but not one of our stores (garbage, foreign schema, damage)
    Unusable,   // cannot be opened or written at all
  };
  struct OpenResult {
    Status status = Status::Unusable;
    std::string reason;
    std::unique_ptr<SettingsDatabase> database;
  };
  struct Lookup {
    bool ok = false;
    std::optional<int> value;
  };
  struct Contents {
    Status status = Status::Unusable;
    std::string reason;
    std::vector<std::pair<std::string, int>> values;
  };

  // Creates the file (and its table) when it does not exist.
  static OpenResult Open(const std::filesystem::path& path);
  // Every value of an existing file, read without writing to it or beside it.
  static Contents ReadAll(const std::filesystem::path& path);

  ~SettingsDatabase();
  SettingsDatabase(const SettingsDatabase&) = delete;
  SettingsDatabase& operator=(const SettingsDatabase&) = delete;

  Lookup Select(std::string_view key);
  bool Upsert(std::string_view key, int value);
  // SQLite's message for the last failed Select or Upsert.
  const std::string& LastError() const { return lastError_; }

 private:
  SettingsDatabase() = default;

  sqlite3* db_ = nullptr;
  sqlite3_stmt* select_ = nullptr;
  sqlite3_stmt* upsert_ = nullptr;
  std::string lastError_;
};

}  // namespace engine
