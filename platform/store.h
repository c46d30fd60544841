#pragma once
#include <array>
#include <chrono>
#include <filesystem>
#include <initializer_list>
#include <map>
#include <optional>
#include <string>
#include <utility>
#include <vector>

struct sqlite3;
struct sqlite3_stmt;
struct StoreCopy;
class Log;

// The persistent key-value store of integers and texts, kept in an SQLite file
// in the writable data folder. Every write is committed when it returns, so a
// process killed right after it loses nothing (SetIntAtFlush and a
// KeepForFlush Transaction wait for the next Flush); a Transaction groups
// writes so that they land together or not at all.
//
// Only a file that SQLite finds corrupt or not a database (or whose table is
// not ours), or something that is not a plain file (a folder, a socket, a link
// to nothing), is moved aside, keeping at most a few such copies, and a fresh
// store started. Any other fault (full disk, I/O error, a locked or read-only
// file or folder) keeps the file where it is: it is opened read-only where
// that works, and writes wait in memory, readable at once, until a later write
// or the store's end finds the file writable again. A write never waits for
// another program's lock; only a flush off the frame and the store's end wait
// briefly.
//
// Beside the file lies its last good copy (File() + ".last-good"), written
// when the store opens, on a flush off the frame and at its end. Each open
// checks the file against it: a write-ahead log or journal beside the file
// that is not its own (a restored backup, a copied folder) is moved aside,
// and a file that no longer holds what the copy holds is moved aside and the
// copy restored.
class Store {
 public:
  static constexpr int MAX_DAMAGED_COPIES = 3;

  Store(const std::filesystem::path& file, Log& log);
  ~Store();
  Store(const Store&) = delete;
  Store& operator=(const Store&) = delete;

  bool HasKey(const std::string& key) const;
  // A stored integer outside the range of int reads as the default.
  int GetInt(const std::string& key, int defaultValue = 0) const;
  std::string GetString(const std::string& key, const std::string& defaultValue = "") const;
  void SetInt(const std::string& key, int value);
  void SetString(const std::string& key, const std::string& value);
  void DeleteKey(const std::string& key);
  // Keeps the value for the next Flush instead of committing it now, for
  // values that change often inside a frame. Reads see it at once; a later
  // Set or DeleteKey of the key replaces it.
  void SetIntAtFlush(const std::string& key, int value);
  // Commits every kept or waiting write in one transaction; false when that
  // failed (the disk is full, say) or a Transaction is still open, and then
  // they stay kept for the next Flush or write. In a frame a file that could
  // not be opened for writing, or that another program holds locked, is tried
  // again at most once a second here, at every write otherwise. Off the frame
  // (on pause and quit, when a kill may follow) it waits a moment for a lock.
  // The engine flushes at the end of every frame, on pause and on quit.
  enum class Moment { Frame, OffTheFrame };
  bool Flush(Moment moment = Moment::Frame);
  bool HasUnflushed() const { return !waiting.empty(); }
  struct Entry {
    std::string key;
    std::optional<long long> integer;  // set for an integer value
    std::string text;                  // the value of a text entry
  };
  // Every entry, in key order, writes still waiting included.
  std::vector<Entry> Entries() const;
  const std::filesystem::path& File() const { return file; }
  // Synced: a commit is on disk when it returns. Scratch: commits skip the
  // disk sync, for a store whose contents nobody needs after a crash (a bot's
  // games); a process that dies still leaves a sound file.
  enum class Durability { Synced, Scratch };
  void SetDurability(Durability chosen);
  // Rises with every commit that reaches the file and every new last good
  // copy, so a front end that keeps the folder elsewhere knows when to copy
  // it again.
  long long ChangeCount() const { return changeCount; }
  std::filesystem::path CopyFile() const;

  // Writes made while a Transaction lives are committed when it ends, or,
  // with KeepForFlush, kept together for the next Flush, for a group written
  // often inside a frame.
  class Transaction {
   public:
    enum class Ending { Commit, KeepForFlush };
    explicit Transaction(Store& store, Ending ending = Ending::Commit);
    ~Transaction();
    Transaction(const Transaction&) = delete;
    Transaction& operator=(const Transaction&) = delete;

   private:
    Store& store;
    Ending ending;
  };

 private:
  struct Value {
    std::optional<long long> integer;
    std::optional<std::string> text;
  };
  // The statements kept prepared for the open connection, by their use.
  enum class Sql { Read, Write, Delete, Begin, Mark, Commit, Count };
  // The statement prepared, or null with the reason in code.
  sqlite3_stmt* Cached(Sql sql, int& code) const;
  void Close();  // finalises the cached statements, then the connection
  int OpenForWriting();
  // Sets aside what must not be opened as the store: anything but a plain
  // file at its path, a rollback journal beside a file kept in WAL mode.
  void SetAsideStrangers();
  // Opens the file for writing and makes sure it holds what the copy holds,
  // setting aside what does not; the handle is null unless it returns
  // SQLITE_OK. isCopyCurrent: the copy is of the file as it now stands.
  int OpenExpected(const std::optional<StoreCopy>& copy, sqlite3*& handle, bool& isCopyCurrent);
  bool OpenReadOnly();
  // A file that cannot be written cannot be put right either: when it does
  // not hold what the last good copy holds, the copy's entries are what this
  // session reads, waiting to be written.
  void ReadCopyInstead();
  // problem: what is wrong with the file, as the log tells it ("cannot be read (...)").
  bool MoveAside(const std::string& problem);
  // Moves the file's side files (suffixes such as "-wal") to names of their own.
  void SetAsideSideFiles(std::initializer_list<const char*> suffixes, const std::string& reason);
  std::filesystem::path FreeDamagedName(const std::filesystem::path& of) const;
  std::optional<StoreCopy> ReadCopy();
  void WriteCopy();
  std::optional<Value> Read(const std::string& key) const;
  void Write(const std::string& key, std::optional<Value> value);
  // Now: once, without waiting for a lock. WhenDue: the same, but what failed
  // to open or was locked is tried at most once a second. OffTheFrame: now,
  // waiting a moment for a lock.
  enum class Attempt { Now, WhenDue, OffTheFrame };
  bool Commit(Attempt attempt);
  int WriteWaiting(int lockWaitMilliseconds);
  void Report(int code);

  std::filesystem::path file;
  Log& log;
  sqlite3* db = nullptr;  // owned; null when the file could not be opened at all
  mutable std::array<sqlite3_stmt*, static_cast<size_t>(Sql::Count)> cached{};  // owned, of db
  bool isWritable = false;
  bool isLocked = false;  // the last write found another program's lock
  Durability durability = Durability::Synced;
  int transactionDepth = 0;
  long long commitCount = 0;
  long long changeCount = 0;
  long long copiedAt = -1;  // commitCount when the last good copy was written; -1 for none
  // The device and inode of the file opened for writing.
  std::optional<std::pair<unsigned long long, unsigned long long>> openedFile;
  // Writes not yet in the file (kept for the flush, or refused by it), by
  // key; none for a deleted key.
  std::map<std::string, std::optional<Value>> waiting;
  std::string problem;  // why the file cannot be written now; logged once
  std::string lastMoveFailure;
  std::string copyProblem;  // why the last good copy could not be written; logged once
  std::chrono::steady_clock::time_point nextTry;  // of a file that failed to open or was locked
};
