/*
 * Keeps integers by text key in one SQLite table. Open and ReadAll both pass the file through
 * CheckTable, which tells a usable store from an empty database and from a foreign or damaged
 * file. Open then creates the table if needed and prepares the two statements that Select and
 * Upsert reuse; each use binds, steps and ends with Finish. Error texts are copied out while the
 * connection is still open, since SQLite owns the originals.
 */
#include "engine/services/settings_database.h"

#include <sqlite3.h>

#include <memory>
#include <string>
#include <vector>

namespace engine {
namespace {

// Compared verbatim with the schema of an existing file: anything else is not ours.
constexpr const char* kCreateTable =
    "CREATE TABLE settings (key TEXT PRIMARY KEY NOT NULL, "
    "value INTEGER NOT NULL CHECK (value BETWEEN -2147483648 AND 2147483647)) STRICT, WITHOUT ROWID";
constexpr const char* kSelect = "SELECT value FROM settings WHERE key = ?1";
constexpr const char* kSelectAll = "SELECT key, value FROM settings";
constexpr const char* kUpsert =
    "INSERT INTO settings (key, value) VALUES (?1, ?2) "
    "ON CONFLICT (key) DO UPDATE SET value = excluded.value";
// Waits this long for another process that holds the file locked.
constexpr int kBusyTimeoutMs = 250;

using Status = SettingsDatabase::Status;

// Extended result codes carry the primary code in their low byte: SQLITE_CORRUPT_VTAB is 267, and
// 267 & 0xff is 11, SQLITE_CORRUPT. Other failures, such as a locked file or an I/O error, say
// nothing about the contents and so give Unusable.
Status Classify(int resultCode) {
  const int primary = resultCode & 0xff;
  return primary == SQLITE_NOTADB || primary == SQLITE_CORRUPT ? Status::NotAStore : Status::Unusable;
}

// When resultCode is an error, values may still hold the rows read before it.
struct Rows {
  int resultCode = SQLITE_OK;
  std::vector<std::vector<std::string>> values;
};

// Runs one statement to its end. The loop is skipped if preparing fails, and SQLITE_DONE is turned
// into SQLITE_OK so that callers have a single success code to test.
Rows Query(sqlite3* db, const char* sql) {
  Rows rows;
  sqlite3_stmt* statement = nullptr;
  rows.resultCode = sqlite3_prepare_v2(db, sql, -1, &statement, nullptr);
  while (rows.resultCode == SQLITE_OK) {
    const int step = sqlite3_step(statement);
    if (step != SQLITE_ROW) {
      rows.resultCode = step == SQLITE_DONE ? SQLITE_OK : step;
      break;
    }
    auto& row = rows.values.emplace_back();
    for (int column = 0; column < sqlite3_column_count(statement); ++column) {
      // SQLite's pointer lasts only until the next step, so the text is copied; NULL becomes an
      // empty string.
      const auto* text = reinterpret_cast<const char*>(sqlite3_column_text(statement, column));
      row.emplace_back(text != nullptr ? text : "");
    }
  }
  sqlite3_finalize(statement);
  return rows;
}

// The defaults mean a valid store; empty is set only together with Status::Ok.
struct TableCheck {
  Status status = Status::Ok;
  std::string reason;
  bool empty = false;  // a database without any table yet
};

// Checks the file's structure and schema.
TableCheck CheckTable(sqlite3* db) {
  // SQLite reads the file lazily, so a file that is no database usually passes the open call and
  // fails here first, with SQLITE_NOTADB.
  const Rows check = Query(db, "PRAGMA quick_check");
  if (check.resultCode != SQLITE_OK) return {Classify(check.resultCode), sqlite3_errmsg(db)};
  // quick_check answers a single "ok" row, or one row per problem found.
  if (check.values != std::vector<std::vector<std::string>>{{"ok"}}) return {Status::NotAStore, "the file is damaged"};
  // Indexes, views and triggers are listed here as well, so one extra object is enough to fail the
  // size test below. The primary key of a WITHOUT ROWID table adds no row of its own.
  const Rows schema = Query(db, "SELECT sql FROM sqlite_schema");
  if (schema.resultCode != SQLITE_OK) return {Classify(schema.resultCode), sqlite3_errmsg(db)};
  if (schema.values.empty()) return {Status::Ok, {}, true};
  // SQLite stores the CREATE text as written, so even a change of spacing in kCreateTable would
  // make existing files fail this test.
  if (schema.values.size() != 1 || schema.values[0][0] != kCreateTable) return {Status::NotAStore, "unexpected schema"};
  return {};
}

// For statements that live as long as the connection.
bool PrepareKept(sqlite3* db, const char* sql, sqlite3_stmt*& statement) {
  return sqlite3_prepare_v3(db, sql, -1, SQLITE_PREPARE_PERSISTENT, &statement, nullptr) == SQLITE_OK;
}

void BindKey(sqlite3_stmt* statement, std::string_view key) {
  // An empty view may have no data pointer, which SQLite would bind as NULL.
  const char* text = key.data() != nullptr ? key.data() : "";
  // SQLITE_TRANSIENT makes SQLite copy the key, so the view need not outlive this call. The
  // explicit length keeps NUL bytes inside the key.
  sqlite3_bind_text64(statement, 1, text, key.size(), SQLITE_TRANSIENT, SQLITE_UTF8);
}

// Leaves the statement ready for the next use and releases its locks.
void Finish(sqlite3_stmt* statement) {
  // A reset alone keeps the bound values, so they are cleared separately.
  sqlite3_reset(statement);
  sqlite3_clear_bindings(statement);
}

}  // namespace

SettingsDatabase::OpenResult SettingsDatabase::Open(const std::filesystem::path& path) {
  std::unique_ptr<SettingsDatabase> database(new SettingsDatabase);
  // A reference to the member, so the object owns the handle from the start and each early return
  // closes it through the destructor. SQLite can hand out a handle even when opening fails.
  sqlite3*& db = database->db_;
  if (sqlite3_open_v2(path.c_str(), &db, SQLITE_OPEN_READWRITE | SQLITE_OPEN_CREATE, nullptr) != SQLITE_OK) {
    return {Status::Unusable, db != nullptr ? sqlite3_errmsg(db) : "out of memory", nullptr};
  }
  sqlite3_busy_timeout(db, kBusyTimeoutMs);
  // SQLite may quietly fall back to read-only access when the file cannot be written, and the open
  // still succeeds.
  if (sqlite3_db_readonly(db, "main") == 1) return {Status::Unusable, "the file is read-only", nullptr};

  TableCheck check = CheckTable(db);
  if (check.status != Status::Ok) return {check.status, std::move(check.reason), nullptr};
  if (check.empty) {
    const int created = sqlite3_exec(db, kCreateTable, nullptr, nullptr, nullptr);
    if (created != SQLITE_OK) return {Classify(created), sqlite3_errmsg(db), nullptr};
  }
  if (!PrepareKept(db, kSelect, database->select_) || !PrepareKept(db, kUpsert, database->upsert_)) {
    return {Status::Unusable, sqlite3_errmsg(db), nullptr};
  }
  return {Status::Ok, {}, std::move(database)};
}

SettingsDatabase::Contents SettingsDatabase::ReadAll(const std::filesystem::path& path) {
  sqlite3* db = nullptr;
  // Without the CREATE flag a missing file is an error and is not created.
  const int opened = sqlite3_open_v2(path.c_str(), &db, SQLITE_OPEN_READONLY, nullptr);
  const std::unique_ptr<sqlite3, int (*)(sqlite3*)> closer(db, sqlite3_close);
  if (opened != SQLITE_OK) return {Status::Unusable, db != nullptr ? sqlite3_errmsg(db) : "out of memory", {}};
  sqlite3_busy_timeout(db, kBusyTimeoutMs);

  TableCheck check = CheckTable(db);
  // An empty database is a success with no values; it returns here because there is no table to
  // select from.
  if (check.status != Status::Ok || check.empty) return {check.status, std::move(check.reason), {}};
  Contents contents{Status::Ok, {}, {}};
  sqlite3_stmt* statement = nullptr;
  // One variable carries the prepare result and then each step result, so only SQLITE_DONE at the
  // end means that all rows were read. Otherwise the partial list is dropped.
  int step = sqlite3_prepare_v2(db, kSelectAll, -1, &statement, nullptr);
  if (step == SQLITE_OK) {
    while ((step = sqlite3_step(statement)) == SQLITE_ROW) {
      // By length: a key may hold NUL bytes.
      const auto* key = static_cast<const char*>(sqlite3_column_blob(statement, 0));
      // The table's CHECK keeps values within 32 bits; sqlite3_column_int would cut a wider one to
      // its low 32 bits.
      contents.values.emplace_back(std::string(key != nullptr ? key : "", sqlite3_column_bytes(statement, 0)),
                                   sqlite3_column_int(statement, 1));
    }
  }
  sqlite3_finalize(statement);
  if (step != SQLITE_DONE) return {Classify(step), sqlite3_errmsg(db), {}};
  return contents;
}

// Statements go first, because sqlite3_close refuses to close a connection that still has some.
// After a failed Open the pointers may be null, which these calls accept.
SettingsDatabase::~SettingsDatabase() {
  sqlite3_finalize(select_);
  sqlite3_finalize(upsert_);
  sqlite3_close(db_);
}

// A missing key is a success without a value (SQLITE_DONE at once); ok is false only when SQLite
// reports an error.
SettingsDatabase::Lookup SettingsDatabase::Select(std::string_view key) {
  BindKey(select_, key);
  Lookup lookup;
  const int step = sqlite3_step(select_);
  lookup.ok = step == SQLITE_ROW || step == SQLITE_DONE;
  if (step == SQLITE_ROW) lookup.value = sqlite3_column_int(select_, 0);
  // Taken before Finish, whose calls may replace the connection's message.
  if (!lookup.ok) lastError_ = sqlite3_errmsg(db_);
  Finish(select_);
  return lookup;
}

bool SettingsDatabase::Upsert(std::string_view key, int value) {
  BindKey(upsert_, key);
  sqlite3_bind_int(upsert_, 2, value);
  // The step commits before it returns SQLITE_DONE, so true means the value is stored.
  const bool ok = sqlite3_step(upsert_) == SQLITE_DONE;
  if (!ok) lastError_ = sqlite3_errmsg(db_);
  Finish(upsert_);
  return ok;
}

}  // namespace engine
