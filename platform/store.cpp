#include "platform/store.h"

#include <sqlite3.h>

#include <algorithm>

#include "platform/log.h"

namespace {
// A prepared statement that finalises itself.
class Statement {
 public:
  Statement(sqlite3* db, const char* sql) { ok = sqlite3_prepare_v2(db, sql, -1, &stmt, nullptr) == SQLITE_OK; }
  ~Statement() { sqlite3_finalize(stmt); }
  Statement(const Statement&) = delete;
  Statement& operator=(const Statement&) = delete;
  bool ok = false;
  sqlite3_stmt* stmt = nullptr;
};

bool IsUsable(sqlite3* db) {
  Statement check(db, "PRAGMA quick_check");
  if (!check.ok || sqlite3_step(check.stmt) != SQLITE_ROW) return false;
  auto* result = reinterpret_cast<const char*>(sqlite3_column_text(check.stmt, 0));
  if (!result || std::string(result) != "ok") return false;
  if (sqlite3_exec(db, "CREATE TABLE IF NOT EXISTS entries (key TEXT PRIMARY KEY NOT NULL, int_value INTEGER, text_value TEXT)",
                   nullptr, nullptr, nullptr) != SQLITE_OK)
    return false;
  // A file made by something else may hold a table of that name in another shape.
  Statement shape(db, "SELECT key, int_value, text_value FROM entries LIMIT 1");
  return shape.ok;
}
}  // namespace

Store::Store(const std::filesystem::path& file, Log& log) : file(file), log(log) {
  if (Open()) return;
  MoveAside("it is damaged or not a store");
  if (Open()) return;
  log.Error("The store could not be created at " + file.string() + "; this session keeps its settings in memory");
  sqlite3_open(":memory:", &db);
  IsUsable(db);
}

Store::~Store() {
  Flush();
  while (transactionDepth > 0) {
    transactionDepth = 0;
    Exec("COMMIT");
  }
  sqlite3_close(db);
}

bool Store::Open() {
  if (sqlite3_open_v2(file.c_str(), &db, SQLITE_OPEN_READWRITE | SQLITE_OPEN_CREATE, nullptr) != SQLITE_OK) {
    sqlite3_close(db);
    db = nullptr;
    return false;
  }
  sqlite3_busy_timeout(db, 2000);
  // WAL with full syncs: a write is on disk when it returns.
  bool ok = sqlite3_exec(db, "PRAGMA journal_mode=WAL", nullptr, nullptr, nullptr) == SQLITE_OK &&
            sqlite3_exec(db, "PRAGMA synchronous=FULL", nullptr, nullptr, nullptr) == SQLITE_OK && IsUsable(db);
  if (!ok) {
    sqlite3_close(db);
    db = nullptr;
  }
  return ok;
}

void Store::MoveAside(const std::string& reason) {
  std::error_code error;
  std::filesystem::path aside;
  for (int n = 1;; ++n) {
    aside = file;
    aside += ".damaged-" + std::to_string(n);
    if (!std::filesystem::exists(aside, error)) break;
  }
  log.Error("The store " + file.string() + " cannot be read (" + reason + "); moved it to " + aside.string() +
            " and started a fresh one");
  std::filesystem::rename(file, aside, error);
  for (const char* suffix : {"-wal", "-shm"}) {
    std::filesystem::path side = file;
    side += suffix;
    std::filesystem::path sideAside = aside;
    sideAside += suffix;
    if (std::filesystem::exists(side, error)) std::filesystem::rename(side, sideAside, error);
  }
}

void Store::Exec(const char* sql) { Run(sql); }

bool Store::Run(const char* sql) {
  char* message = nullptr;
  if (sqlite3_exec(db, sql, nullptr, nullptr, &message) == SQLITE_OK) return true;
  log.Error(std::string("Store: ") + sql + " failed: " + (message ? message : "unknown error"));
  sqlite3_free(message);
  return false;
}

std::optional<Store::Value> Store::Read(const std::string& key) const {
  if (auto kept = unflushed.find(key); kept != unflushed.end()) return kept->second;
  Statement read(db, "SELECT int_value, text_value FROM entries WHERE key = ?1");
  if (!read.ok) return std::nullopt;
  sqlite3_bind_text(read.stmt, 1, key.c_str(), -1, SQLITE_TRANSIENT);
  if (sqlite3_step(read.stmt) != SQLITE_ROW) return std::nullopt;
  Value value;
  if (sqlite3_column_type(read.stmt, 0) != SQLITE_NULL) value.integer = sqlite3_column_int64(read.stmt, 0);
  if (sqlite3_column_type(read.stmt, 1) != SQLITE_NULL)
    value.text = reinterpret_cast<const char*>(sqlite3_column_text(read.stmt, 1));
  return value;
}

bool Store::Write(const std::string& key, const Value& value) {
  Statement write(db, "INSERT OR REPLACE INTO entries (key, int_value, text_value) VALUES (?1, ?2, ?3)");
  if (write.ok) {
    sqlite3_bind_text(write.stmt, 1, key.c_str(), -1, SQLITE_TRANSIENT);
    if (value.integer) sqlite3_bind_int64(write.stmt, 2, *value.integer);
    if (value.text) sqlite3_bind_text(write.stmt, 3, value.text->c_str(), -1, SQLITE_TRANSIENT);
    if (sqlite3_step(write.stmt) == SQLITE_DONE) return true;
  }
  log.Error("Store: writing '" + key + "' failed: " + sqlite3_errmsg(db));
  return false;
}

bool Store::HasKey(const std::string& key) const { return Read(key).has_value(); }

int Store::GetInt(const std::string& key, int defaultValue) const {
  auto value = Read(key);
  return value && value->integer ? static_cast<int>(*value->integer) : defaultValue;
}

std::string Store::GetString(const std::string& key, const std::string& defaultValue) const {
  auto value = Read(key);
  return value && value->text ? *value->text : defaultValue;
}

void Store::SetInt(const std::string& key, int value) {
  unflushed.erase(key);
  Write(key, {value, std::nullopt});
}

void Store::SetString(const std::string& key, const std::string& value) {
  unflushed.erase(key);
  Write(key, {std::nullopt, value});
}

void Store::SetIntAtFlush(const std::string& key, int value) { unflushed[key] = {value, std::nullopt}; }

bool Store::Flush() {
  if (unflushed.empty()) return true;
  // Inside a caller's transaction the writes commit with it.
  bool isOwnTransaction = transactionDepth == 0;
  if (isOwnTransaction && !Run("BEGIN IMMEDIATE")) return false;
  bool ok = true;
  for (const auto& [key, value] : unflushed) ok = Write(key, value) && ok;
  if (isOwnTransaction) ok = ok && Run("COMMIT");
  if (!ok) {
    // A failed COMMIT may have ended the transaction already.
    if (isOwnTransaction && !sqlite3_get_autocommit(db)) Run("ROLLBACK");
    return false;
  }
  unflushed.clear();
  return true;
}

void Store::DeleteKey(const std::string& key) {
  unflushed.erase(key);
  Statement erase(db, "DELETE FROM entries WHERE key = ?1");
  if (!erase.ok) return;
  sqlite3_bind_text(erase.stmt, 1, key.c_str(), -1, SQLITE_TRANSIENT);
  sqlite3_step(erase.stmt);
}

Store::Transaction::Transaction(Store& store) : store(store) {
  if (store.transactionDepth++ == 0) store.Exec("BEGIN IMMEDIATE");
}

Store::Transaction::~Transaction() {
  if (--store.transactionDepth == 0) store.Exec("COMMIT");
}

std::vector<Store::Entry> Store::Entries() const {
  std::vector<Entry> entries;
  std::map<std::string, Value> kept = unflushed;
  Statement all(db, "SELECT key, int_value, text_value FROM entries ORDER BY key");
  if (!all.ok) return entries;
  while (sqlite3_step(all.stmt) == SQLITE_ROW) {
    Entry entry;
    entry.key = reinterpret_cast<const char*>(sqlite3_column_text(all.stmt, 0));
    if (sqlite3_column_type(all.stmt, 1) != SQLITE_NULL) entry.integer = sqlite3_column_int64(all.stmt, 1);
    if (sqlite3_column_type(all.stmt, 2) != SQLITE_NULL)
      entry.text = reinterpret_cast<const char*>(sqlite3_column_text(all.stmt, 2));
    if (auto found = kept.find(entry.key); found != kept.end()) {
      entry.integer = found->second.integer;
      entry.text = found->second.text.value_or("");
      kept.erase(found);
    }
    entries.push_back(std::move(entry));
  }
  for (auto& [key, value] : kept) entries.push_back({key, value.integer, value.text.value_or("")});
  std::sort(entries.begin(), entries.end(), [](const Entry& a, const Entry& b) { return a.key < b.key; });
  return entries;
}
