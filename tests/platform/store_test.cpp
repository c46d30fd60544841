#include <gtest/gtest.h>
#include <signal.h>
#include <sys/resource.h>
#include <sqlite3.h>  // only to write a database another program could have left
#include <sys/wait.h>
#include <unistd.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <functional>
#include <random>
#include <string>

#include "platform/log.h"
#include "platform/store.h"

namespace fs = std::filesystem;

namespace {
class StoreTest : public ::testing::Test {
 protected:
  void SetUp() override {
    std::string pattern = (fs::temp_directory_path() / "tessarune-store-XXXXXX").string();
    ASSERT_NE(mkdtemp(pattern.data()), nullptr);
    folder = pattern;
    file = folder / "store.sqlite3";
  }
  void TearDown() override {
    std::error_code ignored;
    fs::remove_all(folder, ignored);
  }
  // Runs work in a child process that kills itself with SIGKILL when work
  // returns, as a device ends an app it needs the memory of.
  void RunAndKill(const std::function<void(Store&)>& work) {
    pid_t child = fork();
    ASSERT_NE(child, -1);
    if (child == 0) {
      Log childLog;
      Store store(file, childLog);
      work(store);
      raise(SIGKILL);
      _exit(0);  // not reached
    }
    int status = 0;
    ASSERT_EQ(waitpid(child, &status, 0), child);
    ASSERT_TRUE(WIFSIGNALED(status));
    ASSERT_EQ(WTERMSIG(status), SIGKILL);
  }
  fs::path folder, file;
  Log log;
};

using StoreFile = StoreTest;
using KeptWrites = StoreTest;
using StoreTransaction = StoreTest;
using DamagedStore = StoreTest;
}  // namespace

TEST_F(StoreFile, ValuesSurviveAReopen) {
  {
    Store store(file, log);
    store.SetInt("bestScore", 1234);
    store.SetInt("negative", -7);
    store.SetString("name", "Ada \"the\" player ✓");
    store.SetInt("gone", 1);
    store.DeleteKey("gone");
    store.SetInt("replaced", 1);
    store.SetString("replaced", "text now");
  }
  Store store(file, log);
  EXPECT_EQ(store.GetInt("bestScore"), 1234);
  EXPECT_EQ(store.GetInt("negative"), -7);
  EXPECT_EQ(store.GetString("name"), "Ada \"the\" player ✓");
  EXPECT_FALSE(store.HasKey("gone"));
  EXPECT_EQ(store.GetInt("gone", 5), 5);
  EXPECT_EQ(store.GetString("replaced"), "text now");
  EXPECT_EQ(store.GetInt("replaced", -1), -1);
  EXPECT_TRUE(log.Lines().empty());
}

TEST_F(StoreFile, ReadingTheOtherKindGivesTheDefault) {
  Store store(file, log);
  store.SetString("text", "12");
  store.SetInt("number", 12);
  EXPECT_TRUE(store.HasKey("text"));
  EXPECT_EQ(store.GetInt("text", 99), 99);
  EXPECT_EQ(store.GetString("number", "none"), "none");
  EXPECT_EQ(store.GetInt("missing", 3), 3);
  EXPECT_EQ(store.GetString("missing", "x"), "x");
}

TEST_F(StoreFile, WriteIsKeptWhenTheProcessIsKilledRightAfterIt) {
  RunAndKill([](Store& store) {
    for (int i = 1; i <= 20; ++i) store.SetInt("counter", i);
    store.SetString("last", "twenty");
  });
  Store store(file, log);
  EXPECT_EQ(store.GetInt("counter"), 20);
  EXPECT_EQ(store.GetString("last"), "twenty");
  EXPECT_TRUE(log.Lines().empty());
}

TEST_F(KeptWrites, AreReadAtOnceAndLandOnTheFlushLaterWritesWin) {
  RunAndKill([](Store& store) {
    store.SetInt("best", 1);
    store.SetIntAtFlush("best", 40);
    store.SetIntAtFlush("replaced", 5);
    store.SetInt("replaced", 6);  // a later direct write is not undone by the flush
    store.SetIntAtFlush("gone", 7);
    store.DeleteKey("gone");
    if (store.GetInt("best") != 40 || store.Entries().size() != 2) _exit(1);
    if (!store.Flush()) _exit(1);
    store.SetIntAtFlush("best", 99);  // never flushed: the kill takes it
  });
  Store store(file, log);
  EXPECT_EQ(store.GetInt("best"), 40);
  EXPECT_EQ(store.GetInt("replaced"), 6);
  EXPECT_FALSE(store.HasKey("gone"));
}

TEST_F(KeptWrites, AFullDiskKeepsThemForTheNextFlush) {
  RunAndKill([](Store& store) {
    store.SetInt("warm", 1);  // the files exist at their working size
    signal(SIGXFSZ, SIG_IGN);
    rlimit full{1, RLIM_INFINITY};
    rlimit roomy{RLIM_INFINITY, RLIM_INFINITY};
    setrlimit(RLIMIT_FSIZE, &full);  // no file may grow or be written past its first byte
    store.SetIntAtFlush("best", 40);
    if (store.Flush() || !store.HasUnflushed() || store.GetInt("best") != 40) _exit(1);
    setrlimit(RLIMIT_FSIZE, &roomy);
    if (!store.Flush() || store.HasUnflushed()) _exit(1);
  });
  Store store(file, log);
  EXPECT_EQ(store.GetInt("best"), 40);
}

TEST_F(StoreTransaction, KilledInsideLeavesNoneOfItsWrites) {
  RunAndKill([](Store& store) {
    store.SetInt("before", 1);
    Store::Transaction outer(store);
    store.SetInt("a", 1);
    {
      Store::Transaction inner(store);  // ending a nested one commits nothing yet
      store.SetInt("b", 2);
    }
    store.SetInt("before", 2);
    raise(SIGKILL);
  });
  Store store(file, log);
  EXPECT_EQ(store.GetInt("before"), 1);
  EXPECT_FALSE(store.HasKey("a"));
  EXPECT_FALSE(store.HasKey("b"));
}

TEST_F(StoreTransaction, EndedLandsAllItsWrites) {
  RunAndKill([](Store& store) {
    Store::Transaction group(store);
    store.SetInt("a", 1);
    store.SetString("b", "two");
  });
  Store store(file, log);
  EXPECT_EQ(store.GetInt("a"), 1);
  EXPECT_EQ(store.GetString("b"), "two");
}

TEST_F(DamagedStore, IsMovedAsideAndAFreshOneWorks) {
  auto writeBytes = [&](const std::string& bytes) { std::ofstream(file, std::ios::binary) << bytes; };
  auto randomBytes = [&] {
    std::mt19937 random(7);
    std::string bytes(8192, '\0');
    for (char& b : bytes) b = static_cast<char>(random());
    writeBytes(bytes);
  };
  auto truncatedStore = [&] {
    {
      Store full(file, log);
      Store::Transaction group(full);
      for (int i = 0; i < 400; ++i) full.SetString("key" + std::to_string(i), std::string(200, 'a' + i % 26));
    }
    fs::resize_file(file, fs::file_size(file) / 2);
  };
  auto foreignTable = [&] {
    sqlite3* db = nullptr;
    ASSERT_EQ(sqlite3_open(file.c_str(), &db), SQLITE_OK);
    ASSERT_EQ(sqlite3_exec(db, "CREATE TABLE entries (id INTEGER PRIMARY KEY, payload BLOB);"
                               "INSERT INTO entries (payload) VALUES (x'00ff');",
                           nullptr, nullptr, nullptr),
              SQLITE_OK);
    sqlite3_close(db);
  };
  const struct {
    const char* name;
    std::function<void()> damage;
  } cases[] = {
      {"random bytes", randomBytes},
      {"truncated store", truncatedStore},
      {"foreign entries table", foreignTable},
      {"a text file", [&] { writeBytes("bestScore=100\n"); }},
  };
  for (auto& c : cases) {
    SCOPED_TRACE(c.name);
    TearDown();
    fs::create_directories(folder);
    c.damage();
    log.Clear();
    {
      Store store(file, log);
      EXPECT_TRUE(log.Contains("cannot be read"));
      EXPECT_TRUE(log.Contains("store.sqlite3.damaged-1"));
      EXPECT_TRUE(fs::exists(folder / "store.sqlite3.damaged-1"));
      EXPECT_FALSE(store.HasKey("key1"));
      store.SetInt("fresh", 5);
    }
    log.Clear();
    Store reopened(file, log);
    EXPECT_EQ(reopened.GetInt("fresh"), 5);
    EXPECT_TRUE(log.Lines().empty());
  }
}

TEST_F(DamagedStore, EarlierCopiesMovedAsideAreKept) {
  for (int n = 1; n <= 2; ++n) {
    std::ofstream(file, std::ios::binary) << "not a store, take " << n;
    Store store(file, log);
  }
  EXPECT_TRUE(fs::exists(folder / "store.sqlite3.damaged-1"));
  EXPECT_TRUE(fs::exists(folder / "store.sqlite3.damaged-2"));
  std::ifstream first(folder / "store.sqlite3.damaged-1");
  std::string text;
  std::getline(first, text);
  EXPECT_EQ(text, "not a store, take 1");
}
