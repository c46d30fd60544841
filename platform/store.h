#pragma once
#include <filesystem>
#include <map>
#include <optional>
#include <string>
#include <utility>
#include <vector>

struct sqlite3;
class Log;

// The persistent key-value store of integers and texts, kept in an SQLite file
// in the writable data folder. Every write is committed when it returns, so a
// process killed right after it loses nothing (SetIntAtFlush waits for the
// next Flush); a Transaction groups writes so that they land together or not
// at all.
class Store {
 public:
  // A damaged or foreign file is logged, moved aside, and a fresh store opened.
  Store(const std::filesystem::path& file, Log& log);
  ~Store();
  Store(const Store&) = delete;
  Store& operator=(const Store&) = delete;

  bool HasKey(const std::string& key) const;
  int GetInt(const std::string& key, int defaultValue = 0) const;
  std::string GetString(const std::string& key, const std::string& defaultValue = "") const;
  void SetInt(const std::string& key, int value);
  void SetString(const std::string& key, const std::string& value);
  void DeleteKey(const std::string& key);
  // Keeps the value for the next Flush instead of committing it now, for
  // values that change often inside a frame. Reads see it at once; a later
  // Set or DeleteKey of the key replaces it.
  void SetIntAtFlush(const std::string& key, int value);
  // Commits the kept values in one transaction; false when that failed (the
  // disk is full, say), and then they stay kept for the next Flush. The
  // engine flushes at the end of every frame, on pause and on quit.
  bool Flush();
  bool HasUnflushed() const { return !unflushed.empty(); }
  struct Entry {
    std::string key;
    std::optional<long long> integer;  // set for an integer value
    std::string text;                  // the value of a text entry
  };
  // Every entry, in key order.
  std::vector<Entry> Entries() const;
  const std::filesystem::path& File() const { return file; }

  // Writes made while a Transaction lives are committed when it ends.
  class Transaction {
   public:
    explicit Transaction(Store& store);
    ~Transaction();
    Transaction(const Transaction&) = delete;
    Transaction& operator=(const Transaction&) = delete;

   private:
    Store& store;
  };

 private:
  bool Open();
  void MoveAside(const std::string& reason);
  void Exec(const char* sql);
  struct Value {
    std::optional<long long> integer;
    std::optional<std::string> text;
  };
  std::optional<Value> Read(const std::string& key) const;
  bool Write(const std::string& key, const Value& value);
  bool Run(const char* sql);

  std::filesystem::path file;
  Log& log;
  sqlite3* db = nullptr;
  int transactionDepth = 0;
  std::map<std::string, Value> unflushed;
};
