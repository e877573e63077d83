/*
 * Chooses at opening whether settings live in a database file or in memory, then serves reads and
 * writes accordingly. Open tries the file; when it cannot be used, ReadOnly or FallBackToMemory
 * logs why and returns an in-memory store, so the caller has a working store either way. A null
 * database_ marks that mode. With a database, memoryValues_ lies over the file: Find looks there
 * first, and SetInt keeps refused writes in it.
 */
#include "engine/services/settings_store.h"

#include <string>
#include <system_error>

#include "engine/services/log.h"
#include "engine/services/quoted_input.h"
#include "engine/services/settings_database.h"
#include "engine/services/settings_file.h"

namespace engine {
namespace {

using Status = SettingsDatabase::Status;

constexpr std::string_view kNotSaved = "settings are kept in memory for this run and will not be saved";

// A function-local static, built on first use whatever the order of other static initialisers. The
// slot may hold null; Current fills it on demand.
std::unique_ptr<SettingsStore>& CurrentSlot() {
  static std::unique_ptr<SettingsStore> current;
  return current;
}

std::string Quoted(const std::filesystem::path& path) { return QuotedInput(path.string()); }

}  // namespace

SettingsStore::SettingsStore(std::unique_ptr<SettingsDatabase> database, std::filesystem::path path)
    : database_(std::move(database)), path_(std::move(path)) {}

// Defaulted here because the header only declares SettingsDatabase, and unique_ptr needs the full
// type to delete it.
SettingsStore::~SettingsStore() = default;

std::unique_ptr<SettingsStore> SettingsStore::Open(const std::filesystem::path& path) {
  // Must stay first: InMemory calls Open with this path, and both fallbacks rely on it returning
  // before anything touches the disk. Plain new, because make_unique cannot reach the private
  // constructor.
  if (path == kInMemoryPath) return std::unique_ptr<SettingsStore>(new SettingsStore(nullptr, path));
  if (path.empty()) return FallBackToMemory(path, "no settings file was given");

  std::error_code error;
  if (path.has_parent_path()) std::filesystem::create_directories(path.parent_path(), error);
  if (error) return FallBackToMemory(path, "cannot create its folder: " + error.message());
  // Asked before the database is opened, so a file that must stay as it is never reaches
  // SettingsDatabase::Open or MoveAside.
  if (const std::string refusal = WriteRefusal(path); !refusal.empty()) return ReadOnly(path, refusal);

  SettingsDatabase::OpenResult opened = SettingsDatabase::Open(path);
  if (opened.status == Status::NotAStore) {
    const std::filesystem::path moved = MoveAside(path, error);
    if (moved.empty()) {
      return FallBackToMemory(path, "not a valid settings store (" + opened.reason +
                                        ") and cannot be moved aside: " + error.message());
    }
    Log::Error("Settings file " + Quoted(path) + " is not a valid settings store (" + opened.reason +
               "); moved it to " + Quoted(moved) + " and started a new store");
    // The path is free again, so it is opened a second time. There is no third try: any status but
    // Ok falls back to memory below.
    opened = SettingsDatabase::Open(path);
  }
  if (opened.status != Status::Ok) return FallBackToMemory(path, opened.reason);
  return std::unique_ptr<SettingsStore>(new SettingsStore(std::move(opened.database), path));
}

std::unique_ptr<SettingsStore> SettingsStore::ReadOnly(const std::filesystem::path& path, std::string_view refusal) {
  std::error_code error;
  // Without a file there are no values to carry over. A failed existence check takes the same way,
  // because exists then returns false.
  if (!std::filesystem::exists(path, error)) return FallBackToMemory(path, refusal);
  // Nothing is written to the file or beside it, not even a replacement for a damaged one.
  SettingsDatabase::Contents contents = SettingsDatabase::ReadAll(path);
  if (contents.status != Status::Ok) {
    const std::string problem = contents.status == Status::NotAStore ? "not a valid settings store" : "cannot be read";
    return FallBackToMemory(path, problem + " (" + contents.reason + ") and " + std::string(refusal));
  }
  Log::Error("Cannot write settings file " + Quoted(path) + " (" + std::string(refusal) +
             "); its values were read, and " + std::string(kNotSaved));
  // This store has no database, so later SetInt calls change memoryValues_ alone and the file
  // keeps its contents.
  std::unique_ptr<SettingsStore> store = InMemory();
  for (auto& [key, value] : contents.values) store->memoryValues_.insert_or_assign(std::move(key), value);
  return store;
}

std::unique_ptr<SettingsStore> SettingsStore::FallBackToMemory(const std::filesystem::path& path,
                                                               std::string_view problem) {
  Log::Error("Cannot use settings file " + Quoted(path) + " (" + std::string(problem) + "); " +
             std::string(kNotSaved));
  return InMemory();
}

SettingsStore& SettingsStore::Current() {
  std::unique_ptr<SettingsStore>& current = CurrentSlot();
  if (current == nullptr) current = InMemory();
  return *current;
}

std::unique_ptr<SettingsStore> SettingsStore::SetCurrent(std::unique_ptr<SettingsStore> store) {
  std::unique_ptr<SettingsStore> previous = std::move(CurrentSlot());
  CurrentSlot() = std::move(store);
  return previous;
}

// A stored 0 counts as present, which GetInt alone cannot tell from an absent key.
bool SettingsStore::HasKey(std::string_view key) const { return Find(key).has_value(); }

int SettingsStore::GetInt(std::string_view key) const { return Find(key).value_or(0); }

std::optional<int> SettingsStore::Find(std::string_view key) const {
  // Memory wins over the file: if the file holds 3 and a write of 5 was refused, this gives 5
  // rather than the outdated 3.
  if (const auto kept = memoryValues_.find(key); kept != memoryValues_.end()) return kept->second;
  if (database_ == nullptr) return std::nullopt;
  const SettingsDatabase::Lookup lookup = database_->Select(key);
  if (!lookup.ok) {
    Log::Error("Cannot read setting '" + std::string(key) + "' from " + Quoted(path_) + " (" +
               database_->LastError() + ")");
  }
  return lookup.value;
}

void SettingsStore::SetInt(std::string_view key, int value) {
  if (database_ == nullptr) {
    memoryValues_.insert_or_assign(std::string(key), value);
  } else if (database_->Upsert(key, value)) {
    // The file has it now; a value kept from a refused write would hide it.
    if (const auto kept = memoryValues_.find(key); kept != memoryValues_.end()) memoryValues_.erase(kept);
  } else {
    Log::Error("Cannot save setting '" + std::string(key) + "' to " + Quoted(path_) + " (" +
               database_->LastError() + "); it is kept in memory for this run only");
    memoryValues_.insert_or_assign(std::string(key), value);
    // Leaves before NotifyWrite, so observers do not hear of a write the file refused. Writes to
    // an in-memory store do reach them.
    return;
  }
  NotifyWrite(key, value);
}

SettingsStore::ObserverId SettingsStore::AddWriteObserver(WriteObserver observer) {
  // Ids count up from 1 and are not handed out again after a removal, so an old id cannot remove a
  // later observer.
  const ObserverId id = nextObserverId_++;
  observers_.emplace_back(id, std::move(observer));
  return id;
}

void SettingsStore::RemoveWriteObserver(ObserverId id) {
  std::erase_if(observers_, [id](const auto& entry) { return entry.first == id; });
}

void SettingsStore::NotifyWrite(std::string_view key, int value) {
  // A copy, so that an observer may add or remove observers while being called.
  const auto observers = observers_;
  // An observer removed during this round is still called in it; one added waits for the next
  // write.
  for (const auto& [id, observer] : observers) observer(key, value);
}

}  // namespace engine
