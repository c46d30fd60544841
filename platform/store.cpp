#include "platform/store.h"

#include <sqlite3.h>
#include <sys/stat.h>

#include <chrono>
#include <climits>
#include <fstream>
#include <iterator>
#include <random>

#include "platform/log.h"
#include "platform/store_copy.h"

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
    // Every commit counts itself in the mark, which tells a later open that
    // the file is at least as new as the last good copy.
    "UPDATE store_mark SET generation = generation + 1",
    "COMMIT",
};

// The mark holds one row: the store's id and the commits it has had.
constexpr const char* CREATE_TABLES =
    "CREATE TABLE IF NOT EXISTS entries (key TEXT PRIMARY KEY NOT NULL, int_value INTEGER, text_value TEXT);"
    "CREATE TABLE IF NOT EXISTS store_mark (id INTEGER NOT NULL, generation INTEGER NOT NULL);";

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
  return SQLITE_OK;
}

// What an open file holds, as far as telling the store from something else goes.
struct Contents {
  bool isEmpty = true;  // no table at all: a new file
  bool hasEntries = false;
  bool hasMark = false;
  long long id = 0, generation = 0;  // the mark, when it has one
};

// SQLITE_NOTADB when a table of the store's names has another shape: the file
// was made by something else.
int Inspect(sqlite3* db, Contents& found) {
  found = Contents{};
  Statement tables(db, "SELECT name FROM sqlite_master WHERE type = 'table'");
  if (!tables.ok) return tables.code;
  while (sqlite3_step(tables.stmt) == SQLITE_ROW) {
    std::string name = reinterpret_cast<const char*>(sqlite3_column_text(tables.stmt, 0));
    found.isEmpty = false;
    found.hasEntries = found.hasEntries || name == "entries";
    found.hasMark = found.hasMark || name == "store_mark";
  }
  if (found.hasEntries) {
    Statement shape(db, "SELECT key, int_value, text_value FROM entries LIMIT 1");
    if (!shape.ok) return SQLITE_NOTADB;
  }
  if (!found.hasMark) return SQLITE_OK;
  Statement mark(db, "SELECT id, generation FROM store_mark");
  if (!mark.ok) return SQLITE_NOTADB;
  found.hasMark = sqlite3_step(mark.stmt) == SQLITE_ROW;
  if (found.hasMark) found.id = sqlite3_column_int64(mark.stmt, 0), found.generation = sqlite3_column_int64(mark.stmt, 1);
  return SQLITE_OK;
}

// Closes a connection without moving its write-ahead log into the file, so
// that a log found not to be the file's own leaves the file as it was.
void CloseAsFound(sqlite3*& handle) {
  sqlite3_db_config(handle, SQLITE_DBCONFIG_NO_CKPT_ON_CLOSE, 1, nullptr);
  sqlite3_close(handle);
  handle = nullptr;
}

// Opens and checks; on success the handle is usable, otherwise it is null.
// A handle opened for writing closes without a checkpoint until the store
// takes it, and `found` says what the file holds.
int OpenChecked(const std::string& name, int flags, sqlite3*& handle, Contents* found = nullptr) {
  handle = nullptr;
  int code = sqlite3_open_v2(name.c_str(), &handle, flags | SQLITE_OPEN_URI, nullptr);
  bool isWritable = flags & SQLITE_OPEN_READWRITE;
  if (code == SQLITE_OK) {
    sqlite3_db_config(handle, SQLITE_DBCONFIG_NO_CKPT_ON_CLOSE, 1, nullptr);
    // Reads and the checks wait a little for a lock; writes choose for themselves.
    sqlite3_busy_timeout(handle, LOCK_WAIT_MILLISECONDS);
    // A write-protected file opens read-only without saying so; it is still
    // checked, so that damage is told apart from protection.
    bool isProtected = isWritable && sqlite3_db_readonly(handle, "main") == 1;
    code = Check(handle, isWritable && !isProtected);
    if (code == SQLITE_OK && found) code = Inspect(handle, *found);
    if (code == SQLITE_OK && isProtected) code = SQLITE_READONLY;
  }
  if (code != SQLITE_OK) CloseAsFound(handle);
  return code;
}

// The store's tables in a file that lacks them, and a mark of its own drawn
// for it; a file that has them is left untouched.
int Prepare(sqlite3* db, Contents& found) {
  if (found.hasEntries && found.hasMark) return SQLITE_OK;
  std::random_device device;
  long long id = (static_cast<long long>(device()) << 31 ^ device()) & 0x3fffffffffffffffLL;
  std::string sql = "BEGIN IMMEDIATE;" + std::string(CREATE_TABLES) +
                    "INSERT INTO store_mark (id, generation) SELECT " + std::to_string(id) +
                    ", 0 WHERE NOT EXISTS (SELECT 1 FROM store_mark); COMMIT";
  int code = sqlite3_exec(db, sql.c_str(), nullptr, nullptr, nullptr);
  if (code != SQLITE_OK) {
    if (!sqlite3_get_autocommit(db)) sqlite3_exec(db, "ROLLBACK", nullptr, nullptr, nullptr);
    return code;
  }
  return Inspect(db, found);
}

// Every entry in the file, in key order; null when it could not all be read.
std::optional<std::vector<Store::Entry>> FileEntries(sqlite3* db) {
  Statement all(db, "SELECT key, int_value, text_value FROM entries ORDER BY key");
  if (!all.ok) return std::nullopt;
  std::vector<Store::Entry> entries;
  int code;
  while ((code = sqlite3_step(all.stmt)) == SQLITE_ROW) {
    Store::Entry entry;
    entry.key = reinterpret_cast<const char*>(sqlite3_column_text(all.stmt, 0));
    if (sqlite3_column_type(all.stmt, 1) != SQLITE_NULL) entry.integer = sqlite3_column_int64(all.stmt, 1);
    if (sqlite3_column_type(all.stmt, 2) != SQLITE_NULL)
      entry.text = reinterpret_cast<const char*>(sqlite3_column_text(all.stmt, 2));
    entries.push_back(std::move(entry));
  }
  if (code != SQLITE_DONE) return std::nullopt;
  return entries;
}

// Puts the copy's entries and mark in the open file in place of what it holds.
int Restore(sqlite3* db, const StoreCopy& copy) {
  std::string sql = "BEGIN IMMEDIATE;" + std::string(CREATE_TABLES) +
                    "DELETE FROM entries; DELETE FROM store_mark; INSERT INTO store_mark (id, generation) VALUES (" +
                    std::to_string(copy.id) + ", " + std::to_string(copy.generation) + ");";
  int code = sqlite3_exec(db, sql.c_str(), nullptr, nullptr, nullptr);
  if (code == SQLITE_OK) {
    Statement insert(db, "INSERT INTO entries (key, int_value, text_value) VALUES (?1, ?2, ?3)");
    code = insert.code;
    for (auto entry = copy.entries.begin(); code == SQLITE_OK && entry != copy.entries.end(); ++entry) {
      sqlite3_bind_text(insert.stmt, 1, entry->key.c_str(), -1, SQLITE_STATIC);
      if (entry->integer)
        sqlite3_bind_int64(insert.stmt, 2, *entry->integer);
      else
        sqlite3_bind_text(insert.stmt, 3, entry->text.c_str(), int(entry->text.size()), SQLITE_STATIC);
      code = sqlite3_step(insert.stmt) == SQLITE_DONE ? SQLITE_OK : sqlite3_errcode(db);
      sqlite3_reset(insert.stmt);
      sqlite3_clear_bindings(insert.stmt);
    }
  }
  if (code == SQLITE_OK) code = sqlite3_exec(db, "COMMIT", nullptr, nullptr, nullptr);
  if (code != SQLITE_OK && !sqlite3_get_autocommit(db)) sqlite3_exec(db, "ROLLBACK", nullptr, nullptr, nullptr);
  return code;
}

// Why a file that opens soundly is not the store its copy is of.
std::string Unexpected(const Contents& found, const std::optional<StoreCopy>& copy) {
  if (!copy) return "it holds other tables and not the store's";
  if (found.isEmpty) return "it is empty";
  if (!found.hasMark) return found.hasEntries ? "it lacks the store's mark" : "it holds other tables";
  if (found.id != copy->id) return "it is another store";
  return "it is older: commit " + std::to_string(found.generation) + " of the copy's " + std::to_string(copy->generation);
}

// The device and inode of the file at the path, or null when there is none.
std::optional<std::pair<unsigned long long, unsigned long long>> FileIdentity(const fs::path& file) {
  struct stat status;
  if (stat(file.c_str(), &status) != 0) return std::nullopt;
  return std::pair<unsigned long long, unsigned long long>(status.st_dev, status.st_ino);
}

// The file's header says WAL mode (its read and write versions are 2).
bool IsInWalMode(const fs::path& file) {
  char header[20] = {};
  std::ifstream in(file, std::ios::binary);
  in.read(header, sizeof header);
  return in && std::string_view(header, 16) == std::string_view("SQLite format 3\0", 16) && header[18] == 2 &&
         header[19] == 2;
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
    ReadCopyInstead();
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
  if (isWritable && copiedAt != commitCount) WriteCopy();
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

fs::path Store::CopyFile() const { return WithSuffix(file, ".last-good"); }

// Opens the file for reading and writing in place of the current connection,
// once it holds what the last good copy holds (see OpenExpected).
int Store::OpenForWriting() {
  // A read-only connection would keep the file's index, and with it a side
  // file set aside below, in use; it is opened again should this fail.
  bool wasReadOnly = db && !isWritable;
  if (wasReadOnly) Close();
  SetAsideStrangers();
  std::optional<StoreCopy> copy = ReadCopy();
  sqlite3* handle = nullptr;
  bool isCopyCurrent = false;
  if (int code = OpenExpected(copy, handle, isCopyCurrent); code != SQLITE_OK) {
    if (wasReadOnly) OpenReadOnly();
    return code;
  }
  // Taken: from now on its end moves the log into the file.
  sqlite3_db_config(handle, SQLITE_DBCONFIG_NO_CKPT_ON_CLOSE, 0, nullptr);
  Close();
  db = handle;
  isWritable = true;
  openedFile = FileIdentity(file);
  if (durability != Durability::Synced) SetDurability(durability);
  if (isCopyCurrent)
    copiedAt = commitCount;
  else
    WriteCopy();
  return SQLITE_OK;
}

void Store::SetAsideStrangers() {
  std::error_code error;
  fs::file_status link = fs::symlink_status(file, error);
  fs::file_status target = fs::status(file, error);
  if (fs::exists(link) && !fs::is_regular_file(target))
    MoveAside(fs::is_symlink(link) && !fs::exists(target) ? "cannot be read (a link to nothing)"
                                                          : "cannot be read (not a plain file)");
  // SQLite would copy a journal's pages into the file before reading it.
  if (fs::exists(fs::symlink_status(WithSuffix(file, "-journal"), error)) && IsInWalMode(file))
    SetAsideSideFiles({"-journal"}, "has a rollback journal beside it, which a store in WAL mode never writes");
}

// Three ways to hold what the copy holds, tried in turn: the file as SQLite
// reads it with its side files; the file alone, the side files moved aside
// (SQLite takes any write-ahead log beside the file as its own); the copy
// restored into a fresh file, what was there moved aside. A file that SQLite
// finds damaged goes the same way. Without a copy (a store that has never had
// one) a file with the store's table, or an empty one, is taken as it is.
int Store::OpenExpected(const std::optional<StoreCopy>& copy, sqlite3*& handle, bool& isCopyCurrent) {
  const int flags = SQLITE_OPEN_READWRITE | SQLITE_OPEN_CREATE;
  auto isExpected = [&](const Contents& c) {
    if (copy) return c.hasMark && c.id == copy->id && c.generation >= copy->generation;
    return c.isEmpty || c.hasEntries;
  };
  std::error_code error;
  bool isThere = fs::exists(file, error);
  // Only a log that was there before the open can have changed what it reads.
  auto logSize = fs::file_size(WithSuffix(file, "-wal"), error);
  bool hasLog = !error && logSize > 0;
  Contents found;
  int code = OpenChecked(file.string(), flags, handle, &found);
  bool isLogSuspect = code == SQLITE_OK ? !isExpected(found) : IsDamage(code);
  if (isLogSuspect && hasLog) {
    if (handle) CloseAsFound(handle);
    std::string why = code == SQLITE_OK ? Unexpected(found, copy) : Describe(code);
    SetAsideSideFiles({"-wal", "-shm"}, "read with the write-ahead log beside it, " + why);
    code = OpenChecked(file.string(), flags, handle, &found);
  }
  if (IsDamage(code) && MoveAside("cannot be read (" + Describe(code) + ")"))
    code = OpenChecked(file.string(), flags, handle, &found);
  if (code != SQLITE_OK) return code;
  if (!copy || isExpected(found)) {
    code = Prepare(handle, found);
    isCopyCurrent = copy && found.id == copy->id && found.generation == copy->generation;
  } else {
    if (!found.isEmpty) {
      CloseAsFound(handle);
      if (!MoveAside("does not hold what its last good copy holds (" + Unexpected(found, copy) + ")"))
        return SQLITE_CANTOPEN;
      code = OpenChecked(file.string(), flags, handle, &found);
      if (code != SQLITE_OK) return code;
    }
    code = Restore(handle, *copy);
    if (code == SQLITE_OK && !copy->entries.empty())
      log.Error("The store " + file.string() + (isThere ? "" : " was missing; it") + " holds again the " +
                std::to_string(copy->entries.size()) + " entries of its last good copy " + CopyFile().string());
    isCopyCurrent = true;
  }
  if (code != SQLITE_OK) CloseAsFound(handle);
  return code;
}

void Store::ReadCopyInstead() {
  std::optional<StoreCopy> copy = ReadCopy();
  Contents found;
  if (!copy || Inspect(db, found) != SQLITE_OK ||
      (found.hasMark && found.id == copy->id && found.generation >= copy->generation))
    return;
  for (const Entry& entry : FileEntries(db).value_or(std::vector<Entry>{})) waiting[entry.key] = std::nullopt;
  for (const Entry& entry : copy->entries)
    waiting[entry.key] = entry.integer ? Value{entry.integer, std::nullopt} : Value{std::nullopt, entry.text};
  log.Error("The store " + file.string() + " does not hold what its last good copy holds (" + Unexpected(found, copy) +
            "); this session reads the copy's " + std::to_string(copy->entries.size()) +
            " entries, to be written with its own changes once the file can be put right");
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

fs::path Store::FreeDamagedName(const fs::path& of) const {
  std::error_code error;
  fs::path oldest;
  fs::file_time_type oldestTime = fs::file_time_type::max();
  for (int n = 1; n <= MAX_DAMAGED_COPIES; ++n) {
    fs::path candidate = WithSuffix(of, ".damaged-" + std::to_string(n));
    if (!fs::exists(fs::symlink_status(candidate, error))) return candidate;
    fs::file_time_type movedAt = fs::last_write_time(candidate, error);
    if (!error && movedAt < oldestTime) oldestTime = movedAt, oldest = candidate;
  }
  return oldest.empty() ? WithSuffix(of, ".damaged-1") : oldest;
}

bool Store::MoveAside(const std::string& problem) {
  std::error_code error;
  fs::path aside = FreeDamagedName(file);
  // The oldest copy may itself be a folder, which must go whole to make room.
  for (const char* suffix : {"", "-wal", "-shm", "-journal"}) fs::remove_all(WithSuffix(aside, suffix), error);
  fs::rename(file, aside, error);
  if (error) {
    std::string failure =
        "The store " + file.string() + " " + problem + " and could not be moved aside (" + error.message() + ")";
    if (failure != lastMoveFailure) log.Error(failure);
    lastMoveFailure = failure;
    return false;
  }
  // The copy's time says when it was moved, so the oldest copy is the one replaced.
  fs::last_write_time(aside, fs::file_time_type::clock::now(), error);
  for (const char* suffix : {"-wal", "-shm", "-journal"}) {
    fs::path side = WithSuffix(file, suffix);
    if (!fs::exists(fs::symlink_status(side, error))) continue;
    fs::rename(side, WithSuffix(aside, suffix), error);
    // A side file left behind must not be read into the fresh store.
    if (error) fs::remove(side, error);
  }
  log.Error("The store " + file.string() + " " + problem + "; moved it to " + aside.string() + " and starts a fresh one");
  return true;
}

void Store::SetAsideSideFiles(std::initializer_list<const char*> suffixes, const std::string& reason) {
  std::string done;
  for (const char* suffix : suffixes) {
    std::error_code error;
    fs::path side = WithSuffix(file, suffix);
    if (!fs::exists(fs::symlink_status(side, error))) continue;
    fs::path aside = FreeDamagedName(side);
    fs::remove_all(aside, error);
    fs::rename(side, aside, error);
    if (!error) fs::last_write_time(aside, fs::file_time_type::clock::now(), error);
    if (error) fs::remove_all(side, error);  // it must not be read again
    done += (done.empty() ? "" : ", ") + (error ? "could not move or remove " + side.string()
                                         : fs::exists(side, error) ? "removed " + side.string()
                                                                   : "moved " + side.string() + " to " + aside.string());
  }
  log.Error("The store " + file.string() + " " + reason + "; " + done + ", and reads the file without it");
}

std::optional<StoreCopy> Store::ReadCopy() {
  std::error_code error;
  fs::path path = CopyFile();
  if (!fs::exists(fs::symlink_status(path, error))) return std::nullopt;
  std::optional<std::string> bytes = ReadWholeFile(path);
  std::optional<StoreCopy> copy = bytes ? DecodeStoreCopy(*bytes) : std::nullopt;
  if (!copy && copyProblem != "not whole")
    log.Warning("The last good copy " + path.string() + " of the store is not whole; the store is taken as it is");
  if (!copy) copyProblem = "not whole";
  return copy;
}

void Store::WriteCopy() {
  // A copy is of the file at the path: one removed or replaced while open is not.
  if (!openedFile || FileIdentity(file) != openedFile) return;
  StoreCopy copy;
  // One read, so that the entries are those of the generation.
  bool isRead = sqlite3_exec(db, "BEGIN", nullptr, nullptr, nullptr) == SQLITE_OK;
  if (isRead) {
    Statement mark(db, "SELECT id, generation FROM store_mark");
    isRead = mark.ok && sqlite3_step(mark.stmt) == SQLITE_ROW;
    if (isRead) copy.id = sqlite3_column_int64(mark.stmt, 0), copy.generation = sqlite3_column_int64(mark.stmt, 1);
    std::optional<std::vector<Entry>> entries = isRead ? FileEntries(db) : std::nullopt;
    isRead = entries.has_value();
    if (entries) copy.entries = std::move(*entries);
  }
  if (!sqlite3_get_autocommit(db)) sqlite3_exec(db, "COMMIT", nullptr, nullptr, nullptr);
  if (!isRead) return;  // tried again at the next flush off the frame
  std::string failure = WriteFileWhole(CopyFile(), EncodeStoreCopy(copy), durability == Durability::Synced);
  if (failure.empty()) {
    copiedAt = commitCount;
    ++changeCount;
    copyProblem.clear();
    return;
  }
  if (failure != copyProblem)
    log.Warning("The last good copy " + CopyFile().string() + " of the store could not be written (" + failure +
                "); the one before stays");
  copyProblem = failure;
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

bool Store::Flush(Moment moment) {
  if (moment == Moment::Frame) return Commit(Attempt::WhenDue);
  bool isFlushed = Commit(Attempt::OffTheFrame);
  // A kill may follow: the file's state as it now stands is the one to bring back.
  if (isWritable && copiedAt != commitCount) WriteCopy();
  return isFlushed;
}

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
  ++changeCount;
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
  if (code == SQLITE_OK) code = run(Sql::Mark, nothing);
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
  for (Entry& entry : FileEntries(db).value_or(std::vector<Entry>{})) byKey[entry.key] = std::move(entry);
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
