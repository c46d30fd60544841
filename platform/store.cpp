#include "platform/store.h"

#include <sqlite3.h>

#include <chrono>
#include <climits>
#include <iterator>

#include "platform/log.h"

namespace fs = std::filesystem;

namespace {
// How long a flush off the frame (on pause or quit) waits for another program's
// lock; a write in a frame never waits, it tries once and keeps its values.
constexpr int LOCK_WAIT_MILLISECONDS = 250;
constexpr auto RETRY_INTERVAL = std::chrono::seconds(1);

// A prepared statement that finalises itself.
class Statement {
 public:
  Statement(sqlite3* db, const char* sql) {
    code = db ? sqlite3_prepare_v2(db, sql, -1, &stmt, nullptr) : SQLITE_CANTOPEN;
    ok = code == SQLITE_OK;
  }
  ~Statement() { sqlite3_finalize(stmt); }
  Statement(const Statement&) = delete;
  Statement& operator=(const Statement&) = delete;
  bool ok = false;
  int code = SQLITE_OK;
  sqlite3_stmt* stmt = nullptr;
};

bool IsDamage(int code) {
  int primary = code & 0xff;
  return primary == SQLITE_CORRUPT || primary == SQLITE_NOTADB;
}

bool IsLocked(int code) {
  int primary = code & 0xff;
  return primary == SQLITE_BUSY || primary == SQLITE_LOCKED;
}

std::string Describe(int code) { return sqlite3_errstr(code); }

// The store's own statements, prepared once per connection: parsing them
// again cost more than the writes of a commit.
constexpr const char* CACHED_SQL[] = {
    "SELECT int_value, text_value FROM entries WHERE key = ?1",
    "INSERT OR REPLACE INTO entries (key, int_value, text_value) VALUES (?1, ?2, ?3)",
    "DELETE FROM entries WHERE key = ?1",
    "BEGIN IMMEDIATE",
    "COMMIT",
};

// Readies a cached statement for its next use when this use ends, which also
// ends the read a SELECT holds open.
class Reuse {
 public:
  explicit Reuse(sqlite3_stmt* stmt) : stmt(stmt) {}
  ~Reuse() {
    sqlite3_reset(stmt);
    sqlite3_clear_bindings(stmt);
  }
  Reuse(const Reuse&) = delete;
  Reuse& operator=(const Reuse&) = delete;

 private:
  sqlite3_stmt* stmt;
};

// SQLITE_OK when the open file reads as a sound store; otherwise the result
// code that says why, SQLITE_CORRUPT when the integrity check finds damage.
int Check(sqlite3* db, bool isWritable) {
  if (isWritable) {
    // WAL with full syncs: a write is on disk when it returns.
    for (const char* setting : {"PRAGMA journal_mode=WAL", "PRAGMA synchronous=FULL"})
      if (int code = sqlite3_exec(db, setting, nullptr, nullptr, nullptr); code != SQLITE_OK) return code;
  }
  Statement check(db, "PRAGMA quick_check");
  if (!check.ok) return check.code;
  if (int code = sqlite3_step(check.stmt); code != SQLITE_ROW) return code;
  auto* result = reinterpret_cast<const char*>(sqlite3_column_text(check.stmt, 0));
  if (!result || std::string(result) != "ok") return SQLITE_CORRUPT;
  if (!isWritable) return SQLITE_OK;  // a missing table just reads as no entries
  if (int code = sqlite3_exec(db, "CREATE TABLE IF NOT EXISTS entries (key TEXT PRIMARY KEY NOT NULL, "
                                  "int_value INTEGER, text_value TEXT)",
                              nullptr, nullptr, nullptr);
      code != SQLITE_OK)
    return code;
  // A file made by something else may hold a table of that name in another shape.
  Statement shape(db, "SELECT key, int_value, text_value FROM entries LIMIT 1");
  return shape.ok ? SQLITE_OK : SQLITE_NOTADB;
}

// Opens and checks; on success the handle is usable, otherwise it is null.
int OpenChecked(const std::string& name, int flags, sqlite3*& handle) {
  handle = nullptr;
  int code = sqlite3_open_v2(name.c_str(), &handle, flags | SQLITE_OPEN_URI, nullptr);
  bool isWritable = flags & SQLITE_OPEN_READWRITE;
  if (code == SQLITE_OK) {
    // Reads and the checks wait a little for a lock; writes choose for themselves.
    sqlite3_busy_timeout(handle, LOCK_WAIT_MILLISECONDS);
    // A write-protected file opens read-only without saying so; it is still
    // checked, so that damage is told apart from protection.
    bool isProtected = isWritable && sqlite3_db_readonly(handle, "main") == 1;
    code = Check(handle, isWritable && !isProtected);
    if (code == SQLITE_OK && isProtected) code = SQLITE_READONLY;
  }
  if (code != SQLITE_OK) {
    sqlite3_close(handle);
    handle = nullptr;
  }
  return code;
}

std::string FileUri(const fs::path& file, const char* query) {
  std::string uri = "file:";
  for (char c : file.string()) {
    if (c == '%' || c == '?' || c == '#') {
      const char* digits = "0123456789ABCDEF";
      uri += '%';
      uri += digits[(unsigned char)c >> 4];
      uri += digits[c & 0xf];
    } else {
      uri += c;
    }
  }
  return uri + "?" + query;
}

std::string Changes(size_t count) { return std::to_string(count) + (count == 1 ? " change" : " changes"); }

fs::path WithSuffix(fs::path path, const std::string& suffix) {
  path += suffix;
  return path;
}
}  // namespace

Store::Store(const fs::path& file, Log& log) : file(file), log(log) {
  int code = OpenForWriting();
  if (code == SQLITE_OK) return;
  problem = Describe(code);
  if (!IsDamage(code) && OpenReadOnly()) {
    log.Warning("The store " + file.string() + " cannot be written (" + problem +
                "); it stays where it is, opened read-only, and writes wait until it can be written");
    return;
  }
  log.Error("The store " + file.string() + " cannot be opened (" + problem +
            "); this session keeps its changes in memory and tries the file again at each write");
}

Store::~Store() {
  transactionDepth = 0;
  Commit(Attempt::OffTheFrame);
  if (!waiting.empty())
    log.Error("The store " + file.string() + " could not be written (" + problem + "); " +
              Changes(waiting.size()) + " of this session could not be saved");
  Close();
}

void Store::Close() {
  for (sqlite3_stmt*& stmt : cached) {
    sqlite3_finalize(stmt);
    stmt = nullptr;
  }
  sqlite3_close(db);
  db = nullptr;
}

sqlite3_stmt* Store::Cached(Sql sql, int& code) const {
  static_assert(std::size(CACHED_SQL) == static_cast<size_t>(Sql::Count));
  sqlite3_stmt*& stmt = cached[static_cast<size_t>(sql)];
  code = SQLITE_OK;
  if (!stmt) code = db ? sqlite3_prepare_v2(db, CACHED_SQL[static_cast<size_t>(sql)], -1, &stmt, nullptr) : SQLITE_CANTOPEN;
  return stmt;
}

// Opens the file for reading and writing in place of the current connection;
// a file SQLite finds damaged, or a folder or anything else that is not a
// plain file in its place, is moved aside first and a fresh one created.
int Store::OpenForWriting() {
  std::error_code error;
  fs::file_status status = fs::status(file, error);
  if (fs::exists(status) && !fs::is_regular_file(status)) MoveAside("not a plain file");
  sqlite3* handle = nullptr;
  int flags = SQLITE_OPEN_READWRITE | SQLITE_OPEN_CREATE;
  int code = OpenChecked(file.string(), flags, handle);
  if (IsDamage(code) && MoveAside(Describe(code))) code = OpenChecked(file.string(), flags, handle);
  if (code != SQLITE_OK) return code;
  Close();
  db = handle;
  isWritable = true;
  if (durability != Durability::Synced) SetDurability(durability);
  return SQLITE_OK;
}

void Store::SetDurability(Durability chosen) {
  durability = chosen;
  if (!db || !isWritable) return;
  const char* setting = chosen == Durability::Synced ? "PRAGMA synchronous=FULL" : "PRAGMA synchronous=OFF";
  if (int code = sqlite3_exec(db, setting, nullptr, nullptr, nullptr); code != SQLITE_OK)
    log.Warning("The store " + file.string() + " kept its sync setting (" + Describe(code) + ")");
}

bool Store::OpenReadOnly() {
  // The plain way reads what a killed process left in the write-ahead log; an
  // immutable open needs no side files, which a full disk or a read-only
  // folder may not allow.
  for (const char* query : {"mode=ro", "immutable=1"}) {
    sqlite3* handle = nullptr;
    if (OpenChecked(FileUri(file, query), SQLITE_OPEN_READONLY, handle) == SQLITE_OK) {
      db = handle;
      return true;
    }
  }
  return false;
}

fs::path Store::FreeDamagedName() const {
  std::error_code error;
  fs::path oldest;
  fs::file_time_type oldestTime = fs::file_time_type::max();
  for (int n = 1; n <= MAX_DAMAGED_COPIES; ++n) {
    fs::path candidate = WithSuffix(file, ".damaged-" + std::to_string(n));
    if (!fs::exists(candidate, error)) return candidate;
    fs::file_time_type movedAt = fs::last_write_time(candidate, error);
    if (!error && movedAt < oldestTime) oldestTime = movedAt, oldest = candidate;
  }
  return oldest.empty() ? WithSuffix(file, ".damaged-1") : oldest;
}

bool Store::MoveAside(const std::string& reason) {
  std::error_code error;
  fs::path aside = FreeDamagedName();
  // The oldest copy may itself be a folder, which must go whole to make room.
  for (const char* suffix : {"", "-wal", "-shm"}) fs::remove_all(WithSuffix(aside, suffix), error);
  fs::rename(file, aside, error);
  if (error) {
    std::string failure = "The store " + file.string() + " cannot be read (" + reason +
                          ") and could not be moved aside (" + error.message() + ")";
    if (failure != lastMoveFailure) log.Error(failure);
    lastMoveFailure = failure;
    return false;
  }
  // The copy's time says when it was moved, so the oldest copy is the one replaced.
  fs::last_write_time(aside, fs::file_time_type::clock::now(), error);
  for (const char* suffix : {"-wal", "-shm"}) {
    fs::path side = WithSuffix(file, suffix);
    if (!fs::exists(side, error)) continue;
    fs::rename(side, WithSuffix(aside, suffix), error);
    // A side file left behind must not be read into the fresh store.
    if (error) fs::remove(side, error);
  }
  log.Error("The store " + file.string() + " cannot be read (" + reason + "); moved it to " + aside.string() +
            " and starts a fresh one");
  return true;
}

std::optional<Store::Value> Store::Read(const std::string& key) const {
  if (auto pending = waiting.find(key); pending != waiting.end()) return pending->second;
  int code;
  sqlite3_stmt* read = Cached(Sql::Read, code);
  if (!read) return std::nullopt;
  Reuse reuse(read);
  sqlite3_bind_text(read, 1, key.c_str(), -1, SQLITE_STATIC);
  if (sqlite3_step(read) != SQLITE_ROW) return std::nullopt;
  Value value;
  if (sqlite3_column_type(read, 0) != SQLITE_NULL) value.integer = sqlite3_column_int64(read, 0);
  if (sqlite3_column_type(read, 1) != SQLITE_NULL) value.text = reinterpret_cast<const char*>(sqlite3_column_text(read, 1));
  return value;
}

void Store::Write(const std::string& key, std::optional<Value> value) {
  waiting[key] = std::move(value);
  Commit(Attempt::Now);
}

bool Store::Flush(Moment moment) { return Commit(moment == Moment::Frame ? Attempt::WhenDue : Attempt::OffTheFrame); }

bool Store::Commit(Attempt attempt) {
  if (waiting.empty()) return true;
  if (transactionDepth > 0) return false;  // the outermost Transaction's end commits
  // Opening checks the whole file, and another program's lock may last: neither
  // is worth a try on every frame.
  auto now = std::chrono::steady_clock::now();
  if (attempt == Attempt::WhenDue && (!isWritable || isLocked) && now < nextTry) return false;
  if (!isWritable) {
    nextTry = now + RETRY_INTERVAL;
    if (int code = OpenForWriting(); code != SQLITE_OK) {
      Report(code);
      return false;
    }
  }
  int code = WriteWaiting(attempt == Attempt::OffTheFrame ? LOCK_WAIT_MILLISECONDS : 0);
  isLocked = IsLocked(code);
  if (isLocked) nextTry = now + RETRY_INTERVAL;
  if (code != SQLITE_OK) {
    // A full disk or a lock passes on the same connection; a file that turned
    // read-only needs it opened again.
    int primary = code & 0xff;
    if (primary == SQLITE_READONLY || primary == SQLITE_CANTOPEN) isWritable = false;
    Report(code);
    return false;
  }
  waiting.clear();
  ++commitCount;
  if (!problem.empty()) log.Info("The store " + file.string() + " can be written again; the waiting changes are saved");
  problem.clear();
  return true;
}

int Store::WriteWaiting(int lockWaitMilliseconds) {
  // Runs one cached statement whole; the bound key and text outlive it.
  auto run = [this](Sql sql, auto bind) {
    int code;
    sqlite3_stmt* stmt = Cached(sql, code);
    if (!stmt) return code;
    Reuse reuse(stmt);
    bind(stmt);
    code = sqlite3_step(stmt);
    return code == SQLITE_DONE ? SQLITE_OK : code;
  };
  auto nothing = [](sqlite3_stmt*) {};
  sqlite3_busy_timeout(db, lockWaitMilliseconds);
  int code = run(Sql::Begin, nothing);
  sqlite3_busy_timeout(db, LOCK_WAIT_MILLISECONDS);
  for (auto it = waiting.begin(); code == SQLITE_OK && it != waiting.end(); ++it) {
    const std::string& key = it->first;
    const std::optional<Value>& value = it->second;
    code = run(value ? Sql::Write : Sql::Delete, [&](sqlite3_stmt* stmt) {
      sqlite3_bind_text(stmt, 1, key.c_str(), -1, SQLITE_STATIC);
      if (value && value->integer) sqlite3_bind_int64(stmt, 2, *value->integer);
      if (value && value->text) sqlite3_bind_text(stmt, 3, value->text->c_str(), -1, SQLITE_STATIC);
    });
  }
  if (code == SQLITE_OK) code = run(Sql::Commit, nothing);
  if (code != SQLITE_OK && db && !sqlite3_get_autocommit(db)) sqlite3_exec(db, "ROLLBACK", nullptr, nullptr, nullptr);
  return code;
}

void Store::Report(int code) {
  std::string why = Describe(code);
  if (why == problem) return;
  problem = why;
  log.Warning("The store " + file.string() + " cannot be written (" + why + "); " + Changes(waiting.size()) +
              " kept in memory until it can be");
}

bool Store::HasKey(const std::string& key) const { return Read(key).has_value(); }

int Store::GetInt(const std::string& key, int defaultValue) const {
  auto value = Read(key);
  if (!value || !value->integer) return defaultValue;
  if (*value->integer < INT_MIN || *value->integer > INT_MAX) {
    log.Warning("The stored '" + key + "' holds " + std::to_string(*value->integer) +
                ", beyond a whole number here; it reads as " + std::to_string(defaultValue));
    return defaultValue;
  }
  return static_cast<int>(*value->integer);
}

std::string Store::GetString(const std::string& key, const std::string& defaultValue) const {
  auto value = Read(key);
  return value && value->text ? *value->text : defaultValue;
}

void Store::SetInt(const std::string& key, int value) { Write(key, Value{value, std::nullopt}); }

void Store::SetString(const std::string& key, const std::string& value) { Write(key, Value{std::nullopt, value}); }

void Store::DeleteKey(const std::string& key) { Write(key, std::nullopt); }

void Store::SetIntAtFlush(const std::string& key, int value) { waiting[key] = Value{value, std::nullopt}; }

Store::Transaction::Transaction(Store& store, Ending ending) : store(store), ending(ending) {
  ++store.transactionDepth;
}

Store::Transaction::~Transaction() {
  if (--store.transactionDepth == 0 && ending == Ending::Commit) store.Commit(Attempt::Now);
}

std::vector<Store::Entry> Store::Entries() const {
  std::map<std::string, Entry> byKey;
  Statement all(db, "SELECT key, int_value, text_value FROM entries ORDER BY key");
  while (all.ok && sqlite3_step(all.stmt) == SQLITE_ROW) {
    Entry entry;
    entry.key = reinterpret_cast<const char*>(sqlite3_column_text(all.stmt, 0));
    if (sqlite3_column_type(all.stmt, 1) != SQLITE_NULL) entry.integer = sqlite3_column_int64(all.stmt, 1);
    if (sqlite3_column_type(all.stmt, 2) != SQLITE_NULL)
      entry.text = reinterpret_cast<const char*>(sqlite3_column_text(all.stmt, 2));
    byKey[entry.key] = std::move(entry);
  }
  for (const auto& [key, value] : waiting) {
    if (!value) {
      byKey.erase(key);
      continue;
    }
    byKey[key] = Entry{key, value->integer, value->text.value_or("")};
  }
  std::vector<Entry> entries;
  for (auto& [key, entry] : byKey) entries.push_back(std::move(entry));
  return entries;
}
