/*
 * Exercises the settings store against real SQLite files: values that last, damaged or read-only
 * files, paths that cannot be used, write observers and the process-wide current store. Each
 * fixture test works in its own temporary folder, and small helpers build the file to be opened.
 * Opening never fails outright in these tests: the store either uses the file, replaces it, or
 * keeps its values in memory, and a log capture counts the error lines that go with it. Captures
 * are created after the setup and before the call under test, so that only the lines of that call
 * are counted.
 */
#include "engine/services/settings_store.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>
#include <sqlite3.h>
#include <stdlib.h>

#include <climits>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <map>
#include <string>
#include <vector>

#include "engine/services/log.h"
#include "engine/services/quoted_input.h"

namespace engine {
namespace {

namespace fs = std::filesystem;
using ::testing::HasSubstr;
using ::testing::SizeIs;
using ::testing::StartsWith;

std::string ReadBytes(const fs::path& path) {
  std::ifstream in(path, std::ios::binary);
  return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

void WriteBytes(const fs::path& path, const std::string& bytes) {
  // Opening truncates what was there, and the temporary stream closes at the semicolon, so the
  // next reader sees exactly these bytes.
  std::ofstream(path, std::ios::binary) << bytes;
}

void ExecuteSql(const fs::path& path, const std::string& sql) {
  sqlite3* db = nullptr;
  // A failed ASSERT returns from this helper only; the calling test is marked as failed but goes
  // on.
  ASSERT_EQ(sqlite3_open(path.c_str(), &db), SQLITE_OK);
  // The error text belongs to the connection, so it has to be read before sqlite3_close.
  EXPECT_EQ(sqlite3_exec(db, sql.c_str(), nullptr, nullptr, nullptr), SQLITE_OK) << sqlite3_errmsg(db);
  sqlite3_close(db);
}

// Finds files by the prefix NAME.corrupt-, so names with a counter at the end are included. The
// order is whatever the directory gives, and the parent folder must exist or the iterator throws.
std::vector<fs::path> MovedAside(const fs::path& file) {
  std::vector<fs::path> moved;
  for (const auto& entry : fs::directory_iterator(file.parent_path())) {
    if (entry.path().filename().string().starts_with(file.filename().string() + ".corrupt-")) {
      moved.push_back(entry.path());
    }
  }
  return moved;
}

// Takes write permission from the file or folder; the store honours the mark also where root could write.
void MakeReadOnly(const fs::path& path) {
  // Only the write bits go; the file can still be read, which the tests need to compare its bytes.
  fs::permissions(path, fs::perms::owner_write | fs::perms::group_write | fs::perms::others_write,
                  fs::perm_options::remove);
}

void MakeWritableAgain(const fs::path& folder) {
  // A test may have deleted its folder already, and iterating over a missing folder would throw.
  if (!fs::exists(folder)) return;
  // The folder gets its bits back before its contents are visited. Without write permission on a
  // folder, an ordinary user cannot remove the entries in it, and remove_all would fail.
  fs::permissions(folder, fs::perms::owner_all, fs::perm_options::add);
  for (const auto& entry : fs::recursive_directory_iterator(folder)) {
    fs::permissions(entry.path(), fs::perms::owner_all, fs::perm_options::add);
  }
}

std::vector<std::string> FileNamesIn(const fs::path& folder) {
  std::vector<std::string> names;
  for (const auto& entry : fs::directory_iterator(folder)) names.push_back(entry.path().filename().string());
  return names;
}

class SettingsStoreTest : public ::testing::Test {
 protected:
  void SetUp() override {
    std::string pattern = (fs::path(::testing::TempDir()) / "railshot-settings-XXXXXX").string();
    // A fatal failure in SetUp makes GoogleTest skip the test body, so no test runs with an empty
    // dir_.
    ASSERT_NE(mkdtemp(pattern.data()), nullptr);
    dir_ = pattern;
    file_ = dir_ / "settings.db";
  }
  void TearDown() override {
    MakeWritableAgain(dir_);
    fs::remove_all(dir_);
  }

  // Recreates the folder under the same path, so dir_ and file_ stay valid for the next case of a
  // table-driven test.
  void EmptyFolder() {
    MakeWritableAgain(dir_);
    fs::remove_all(dir_);
    fs::create_directories(dir_);
  }

  fs::path dir_;
  fs::path file_;
};

TEST_F(SettingsStoreTest, ValuesSurviveReopeningTheFile) {
  // The folders a and b do not exist yet; Open has to create them.
  const fs::path nested = dir_ / "a" / "b" / "settings.db";
  LogCapture log;
  {
    auto store = SettingsStore::Open(nested);
    EXPECT_FALSE(store->IsInMemory());
    EXPECT_FALSE(store->HasKey("Level"));
    EXPECT_EQ(store->GetInt("Level"), 0);
    // Writing a key twice must replace the value, so 7 is expected after reopening.
    store->SetInt("Level", 2);
    store->SetInt("Level", 7);
    store->SetInt("Negative", -3);
    store->SetInt("Smallest", INT_MIN);
    store->SetInt("Largest", INT_MAX);
    // GetInt gives 0 for a missing key as well, so only HasKey can tell a stored zero from no
    // value; "Zero" and "Sound" check the two sides below.
    store->SetInt("Zero", 0);
  }
  auto reopened = SettingsStore::Open(nested);
  EXPECT_EQ(reopened->GetInt("Level"), 7);
  EXPECT_EQ(reopened->GetInt("Negative"), -3);
  EXPECT_EQ(reopened->GetInt("Smallest"), INT_MIN);
  EXPECT_EQ(reopened->GetInt("Largest"), INT_MAX);
  EXPECT_TRUE(reopened->HasKey("Zero"));
  EXPECT_FALSE(reopened->HasKey("Sound"));
  EXPECT_EQ(reopened->GetInt("Sound"), 0);
  EXPECT_THAT(log.Entries(), SizeIs(0));
}

TEST_F(SettingsStoreTest, WriteIsCommittedBeforeSetIntReturns) {
  auto writer = SettingsStore::Open(file_);
  writer->SetInt("Level", 5);
  // A second connection sees it while the writer is still open, as a new
  // process would after this one was killed.
  EXPECT_EQ(SettingsStore::Open(file_)->GetInt("Level"), 5);
}

TEST_F(SettingsStoreTest, EmptyFileBecomesAStoreWithoutComplaint) {
  // SQLite takes a file of zero length as a new, empty database, so this is not damage and must
  // neither be logged nor moved.
  WriteBytes(file_, "");
  LogCapture log;
  // The temporary store is destroyed at the semicolon, so the next line reads the value from the
  // file through a new connection.
  SettingsStore::Open(file_)->SetInt("Level", 3);
  EXPECT_EQ(SettingsStore::Open(file_)->GetInt("Level"), 3);
  EXPECT_THAT(log.Entries(), SizeIs(0));
  EXPECT_THAT(MovedAside(file_), SizeIs(0));
}

TEST_F(SettingsStoreTest, KeysAreDataNeverSql) {
  // Covers quotes, statement ends, LIKE wildcards, a parameter marker, non-ASCII text and the
  // empty key. The explicit length 3 keeps the null byte inside the string; a store that stopped
  // at it would mix that key up with "a".
  const std::vector<std::string> keys = {
      "it's", "\"quoted\"", "x'); DROP TABLE settings; --", "' OR '1'='1",  "%",  "_",
      "",     "a",          std::string("a\0b", 3),         "Ünïcode ключ", "?1", "; --",
  };
  {
    auto store = SettingsStore::Open(file_);
    // Values start at 1, so that a lost key, which reads as 0, cannot pass as the first one.
    for (std::size_t i = 0; i < keys.size(); ++i) store->SetInt(keys[i], static_cast<int>(i) + 1);
  }
  auto store = SettingsStore::Open(file_);
  for (std::size_t i = 0; i < keys.size(); ++i) {
    EXPECT_EQ(store->GetInt(keys[i]), static_cast<int>(i) + 1) << "key " << keys[i];
  }
  // Parts of stored keys must not match: "it" begins "it's", and "b" is what follows the null
  // byte.
  EXPECT_FALSE(store->HasKey("it"));
  EXPECT_FALSE(store->HasKey("b"));
}

void MakeTruncatedStore(const fs::path& file, double keptFraction) {
  {
    auto store = SettingsStore::Open(file);
    // Long keys, so that the table spans several pages.
    for (int i = 0; i < 50; ++i) store->SetInt(std::string(200, 'k') + std::to_string(i), i);
  }
  // The block above has closed the store by now, so the bytes read are those of a finished file.
  const std::string bytes = ReadBytes(file);
  WriteBytes(file, bytes.substr(0, static_cast<std::size_t>(bytes.size() * keptFraction)));
}

using Values = std::map<std::string, int>;

// Two values are zero on purpose: reading them back has to be told apart from finding nothing.
const Values kStoredValues = {{"Level", 7}, {"Vibration", 0}, {"Autosight", 0}};

// The store closes on return, so callers can take away write permission or change the schema
// afterwards without an open connection.
void MakeStore(const fs::path& file) {
  auto store = SettingsStore::Open(file);
  for (const auto& [key, value] : kStoredValues) store->SetInt(key, value);
}

void MakeGarbage(const fs::path& file) { WriteBytes(file, std::string(3000, '\x5a') + "not sqlite"); }

// A file the store cannot use as it is: a damaged one is moved aside and replaced, one that must not be written is
// read and left as it is; either way the store works, with one error line.
struct UnusualFile {
  const char* name;
  void (*make)(const fs::path& file);
  // Part of the expected error message, not the whole of it.
  const char* logged;
  // True when the old file is moved aside and a new one takes its place. False means that the file
  // stays and the store works in memory.
  bool replaced;
  // What the store must hold right after opening; keys left out must be absent.
  Values read;
};

// The lambdas capture nothing, which lets them convert to the plain function pointer in make.
const UnusualFile kUnusualFiles[] = {
    {"garbage bytes", MakeGarbage, "not a valid settings store", true, {}},
    {"foreign database",
     [](const fs::path& file) { ExecuteSql(file, "CREATE TABLE scores (name TEXT, points REAL)"); },
     "not a valid settings store", true, {}},
    {"settings table with other columns",
     [](const fs::path& file) {
       ExecuteSql(file,
                  "CREATE TABLE settings (key TEXT, value TEXT, comment TEXT);"
                  "INSERT INTO settings VALUES ('Level', 'high', 'mine')");
     },
     "not a valid settings store", true, {}},
    {"store with an extra table",
     [](const fs::path& file) {
       // The settings table itself is intact here, so this case shows that an additional table is
       // enough to reject the file.
       MakeStore(file);
       ExecuteSql(file, "CREATE TABLE extra (x INTEGER)");
     },
     "not a valid settings store", true, {}},
    {"store cut to its header", [](const fs::path& file) { MakeTruncatedStore(file, 0.01); },
     "not a valid settings store", true, {}},
    {"store cut in the middle", [](const fs::path& file) { MakeTruncatedStore(file, 0.6); },
     "not a valid settings store", true, {}},
    {"read-only store",
     [](const fs::path& file) {
       MakeStore(file);
       MakeReadOnly(file);
     },
     "(the file is read-only); its values were read", false, kStoredValues},
    {"store in a read-only folder",
     [](const fs::path& file) {
       // The file has to exist before its folder loses write permission; afterwards nothing could
       // be created in it.
       MakeStore(file);
       MakeReadOnly(file.parent_path());
     },
     "(its folder is read-only); its values were read", false, kStoredValues},
    {"read-only empty file",
     [](const fs::path& file) {
       WriteBytes(file, "");
       MakeReadOnly(file);
     },
     "(the file is read-only); its values were read", false, {}},
    {"read-only garbage",
     [](const fs::path& file) {
       MakeGarbage(file);
       MakeReadOnly(file);
     },
     "not a valid settings store (file is not a database) and the file is read-only", false, {}},
};

TEST_F(SettingsStoreTest, AFileThatCannotBeUsedAsItIsGivesAWorkingStoreWithOneErrorLine) {
  for (const UnusualFile& unusual : kUnusualFiles) {
    SCOPED_TRACE(unusual.name);
    EmptyFolder();
    unusual.make(file_);
    // Taken before Open, to prove later that the bytes were kept, either under the new name or in
    // place.
    const std::string original = ReadBytes(file_);

    LogCapture log;
    auto store = SettingsStore::Open(file_);

    ASSERT_THAT(log.Entries(), SizeIs(1));
    EXPECT_EQ(log.Entries()[0].level, LogLevel::Error);
    EXPECT_THAT(log.Entries()[0].message, HasSubstr(unusual.logged));
    for (const char* key : {"Level", "Vibration", "Autosight"}) {
      // For damaged files the map is empty, so each of the three keys must be missing.
      const auto read = unusual.read.find(key);
      EXPECT_EQ(store->HasKey(key), read != unusual.read.end()) << key;
      if (read != unusual.read.end()) {
        EXPECT_EQ(store->GetInt(key), read->second) << key;
      }
    }
    EXPECT_EQ(store->IsInMemory(), !unusual.replaced);
    store->SetInt("Level", 9);
    EXPECT_EQ(store->GetInt("Level"), 9);
    // Closing the store must not log anything either, and it releases the file before its bytes
    // and its folder are examined.
    store.reset();
    EXPECT_THAT(log.Entries(), SizeIs(1));

    const std::vector<fs::path> moved = MovedAside(file_);
    if (unusual.replaced) {
      ASSERT_THAT(moved, SizeIs(1));
      // As error lines quote it: a long path (a deep build folder) is cut there, so the test may not compare whole.
      EXPECT_THAT(log.Entries()[0].message, HasSubstr(engine::QuotedInput(moved[0].string())));
      EXPECT_EQ(ReadBytes(moved[0]), original);
      // The value 9 went to the new file at the original path, not only into memory.
      EXPECT_EQ(SettingsStore::Open(file_)->GetInt("Level"), 9);
    } else {
      // An exact listing also catches journals or other helper files that SQLite could leave in
      // the folder.
      EXPECT_THAT(FileNamesIn(dir_), ::testing::ElementsAre("settings.db")) << "nothing written beside it";
      EXPECT_EQ(ReadBytes(file_), original);
    }
  }
}

TEST_F(SettingsStoreTest, EarlierMovedAsideFileIsNeverOverwritten) {
  LogCapture log;
  WriteBytes(file_, std::string(2000, 'a'));
  // The returned store is dropped at once; opening alone moves the damaged file. Both moves can
  // fall within the same second, so the second one may need a different name.
  SettingsStore::Open(file_);
  WriteBytes(file_, std::string(2000, 'b'));
  SettingsStore::Open(file_);

  std::vector<std::string> contents;
  for (const fs::path& moved : MovedAside(file_)) contents.push_back(ReadBytes(moved));
  // Directory order is not defined, so the two contents are compared without regard to order.
  EXPECT_THAT(contents, ::testing::UnorderedElementsAre(std::string(2000, 'a'), std::string(2000, 'b')));
  EXPECT_THAT(log.Entries(LogLevel::Error), SizeIs(2));
}

TEST_F(SettingsStoreTest, UnusablePathFallsBackToMemory) {
  WriteBytes(dir_ / "plain-file", "keep me");
  fs::create_directories(dir_ / "a-directory");
  fs::create_directories(dir_ / "read-only");
  MakeReadOnly(dir_ / "read-only");
  // In turn: a directory where a file is expected, a path below a plain file, an empty path, and a
  // new file in a folder that allows no writing.
  const fs::path unusable[] = {dir_ / "a-directory", dir_ / "plain-file" / "settings.db", fs::path(),
                               dir_ / "read-only" / "settings.db"};
  for (const fs::path& path : unusable) {
    SCOPED_TRACE(path.string());
    LogCapture log;
    auto store = SettingsStore::Open(path);

    ASSERT_THAT(log.Entries(), SizeIs(1));
    EXPECT_EQ(log.Entries()[0].level, LogLevel::Error);
    EXPECT_THAT(log.Entries()[0].message, HasSubstr("kept in memory"));
    EXPECT_TRUE(store->IsInMemory());
    store->SetInt("Level", 3);
    EXPECT_EQ(store->GetInt("Level"), 3);
    // Still one line after the write: falling back to memory is reported when opening and not
    // again for each value.
    EXPECT_THAT(log.Entries(), SizeIs(1));
  }
  EXPECT_EQ(ReadBytes(dir_ / "plain-file"), "keep me");
  EXPECT_TRUE(fs::is_directory(dir_ / "a-directory"));
  EXPECT_TRUE(fs::is_empty(dir_ / "a-directory"));
  EXPECT_TRUE(fs::is_empty(dir_ / "read-only"));
}

TEST_F(SettingsStoreTest, InMemoryStoreTouchesNoFile) {
  LogCapture log;
  // If the special path were taken for an ordinary relative name, a file would appear in the
  // current folder.
  const fs::path before = fs::current_path();
  auto store = SettingsStore::Open(SettingsStore::kInMemoryPath);
  store->SetInt("Level", 6);
  EXPECT_TRUE(store->IsInMemory());
  EXPECT_EQ(store->GetInt("Level"), 6);
  EXPECT_FALSE(fs::exists(before / SettingsStore::kInMemoryPath));
  // Each Open of the in-memory path gives a separate, empty store, even while the first one is
  // still alive.
  EXPECT_FALSE(SettingsStore::Open(SettingsStore::kInMemoryPath)->HasKey("Level"));
  EXPECT_THAT(log.Entries(), SizeIs(0));
}

TEST_F(SettingsStoreTest, RefusedWriteIsReportedAndKeptForTheRun) {
  auto store = SettingsStore::Open(file_);
  // This first write succeeds, so the refusal below comes from the missing folder and not from a
  // store that never worked.
  store->SetInt("Level", 2);
  int observed = 0;
  store->AddWriteObserver([&observed](std::string_view, int) { ++observed; });
  // Without its folder SQLite cannot create the journal a write needs.
  fs::remove_all(dir_);

  LogCapture log;
  store->SetInt("Level", 8);

  ASSERT_THAT(log.Entries(LogLevel::Error), SizeIs(1));
  EXPECT_THAT(log.Entries()[0].message, HasSubstr("Cannot save setting 'Level'"));
  // The running program sees the new value although it was not saved, but observers are told of
  // saved writes only.
  EXPECT_EQ(store->GetInt("Level"), 8);
  EXPECT_EQ(observed, 0);
}

TEST_F(SettingsStoreTest, WriteObserversSeeEverySuccessfulWrite) {
  for (const fs::path& path : {file_, fs::path(SettingsStore::kInMemoryPath)}) {
    SCOPED_TRACE(path.string());
    auto store = SettingsStore::Open(path);
    std::vector<std::pair<std::string, int>> first;
    std::vector<std::pair<std::string, int>> second;
    const auto firstId = store->AddWriteObserver([&first, &store](std::string_view key, int value) {
      first.emplace_back(key, value);
      // An observer may read the store from inside the call, and it already finds the new value.
      EXPECT_EQ(store->GetInt(key), value);  // called after the write
    });
    store->AddWriteObserver([&second](std::string_view key, int value) { second.emplace_back(key, value); });

    store->SetInt("Sound", 0);
    store->SetInt("Sound", 1);
    // Removal by id stops the first observer only, so the write of "Level" reaches just the
    // second.
    store->RemoveWriteObserver(firstId);
    store->SetInt("Level", -4);

    using Writes = std::vector<std::pair<std::string, int>>;
    EXPECT_EQ(first, (Writes{{"Sound", 0}, {"Sound", 1}}));
    EXPECT_EQ(second, (Writes{{"Sound", 0}, {"Sound", 1}, {"Level", -4}}));
  }
}

TEST(SettingsStoreCurrentTest, DefaultsToMemoryAndCanBeReplaced) {
  // Takes out whatever store was current and owns it until the last line puts it back, so that
  // other tests find it unchanged.
  std::unique_ptr<SettingsStore> saved = SettingsStore::SetCurrent(nullptr);
  EXPECT_TRUE(SettingsStore::Current().IsInMemory());
  SettingsStore::Current().SetInt("Level", 4);

  auto replacement = SettingsStore::Open(SettingsStore::kInMemoryPath);
  // The address is noted before the move, because replacement is null afterwards.
  SettingsStore* replacementAddress = replacement.get();
  std::unique_ptr<SettingsStore> previous = SettingsStore::SetCurrent(std::move(replacement));
  EXPECT_EQ(&SettingsStore::Current(), replacementAddress);
  ASSERT_NE(previous, nullptr);
  // SetCurrent hands the former store to the caller, alive and with its values. Here it is the
  // default one that Current supplied after the null was set.
  EXPECT_EQ(previous->GetInt("Level"), 4);

  SettingsStore::SetCurrent(nullptr);
  // After another null the default store starts empty; the earlier one with Level 4 is not brought
  // back.
  EXPECT_FALSE(SettingsStore::Current().HasKey("Level"));
  SettingsStore::SetCurrent(std::move(saved));
}

}  // namespace
}  // namespace engine
