#pragma once

#include <cstddef>
#include <filesystem>
#include <functional>
#include <map>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

namespace engine {

class SettingsDatabase;

// Persistent integer values by key, kept in an SQLite file. Each SetInt is
// committed before it returns. Opening never fails: a file that is not a valid
// store is moved aside and replaced, a file that cannot be written (read-only,
// or in a read-only folder) is read and its values kept in memory, and a path
// that cannot be used at all gives a store that lives in memory; each way with
// one error line. Main thread only.
class SettingsStore {
 public:
  // The path that opens a store living in memory only (nothing is saved).
  static constexpr std::string_view kInMemoryPath = ":memory:";

  using WriteObserver = std::function<void(std::string_view key, int value)>;
  using ObserverId = std::size_t;

  static std::unique_ptr<SettingsStore> Open(const std::filesystem::path& path);

  // The store the game uses. An in-memory store until SetCurrent gives one.
  // Do not keep the reference across SetCurrent.
  static SettingsStore& Current();
  // Replaces the current store and returns the previous one (null if none
  // was made); null puts back a fresh in-memory store.
  static std::unique_ptr<SettingsStore> SetCurrent(std::unique_ptr<SettingsStore> store);

  ~SettingsStore();
  SettingsStore(const SettingsStore&) = delete;
  SettingsStore& operator=(const SettingsStore&) = delete;

  bool HasKey(std::string_view key) const;
  // 0 when the key is absent.
  int GetInt(std::string_view key) const;
  // A write the file refuses is kept for this run and reported as an error line.
  void SetInt(std::string_view key, int value);

  // True when values are not saved to a file (asked for, fallen back to, or read from a read-only file).
  bool IsInMemory() const { return database_ == nullptr; }

  // Observers are called after each write that succeeded, in the order added.
  ObserverId AddWriteObserver(WriteObserver observer);
  void RemoveWriteObserver(ObserverId id);

 private:
  SettingsStore(std::unique_ptr<SettingsDatabase> database, std::filesystem::path path);

  static std::unique_ptr<SettingsStore> InMemory() { return Open(kInMemoryPath); }
  // An in-memory store holding the values of a file that must not be written.
  static std::unique_ptr<SettingsStore> ReadOnly(const std::filesystem::path& path, std::string_view refusal);
  static std::unique_ptr<SettingsStore> FallBackToMemory(const std::filesystem::path& path,
                                                         std::string_view problem);
  std::optional<int> Find(std::string_view key) const;
  void NotifyWrite(std::string_view key, int value);

  std::unique_ptr<SettingsDatabase> database_;
  std::filesystem::path path_;
  // Every value of an in-memory store; for a file, the writes it refused.
  std::map<std::string, int, std::less<>> memoryValues_;
  std::vector<std::pair<ObserverId, WriteObserver>> observers_;
  ObserverId nextObserverId_ = 1;
};

}  // namespace engine
