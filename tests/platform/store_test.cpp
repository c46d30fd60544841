/*
 * Checks what a Store still holds after something goes wrong, by writing to a real file in a
 * temporary folder, disturbing it and opening it again. The disturbances are a SIGKILL in a forked
 * child, damaged or foreign files in or beside the database, full or read-only mounts, and locks
 * held by a second SQLite connection. The verdict comes from the values read back, the lines in
 * the log and the files left in the folder. Tests that loop over cases call TearDown and make the
 * folder again, so that each case starts with nothing from the one before.
 */
#include <gtest/gtest.h>
#include <signal.h>
#include <fcntl.h>
#include <sqlite3.h>  // only to write or lock a database as another program could
#include <sys/mount.h>
#include <sys/resource.h>
#include <sys/socket.h>
#include <sys/stat.h>
#include <sys/un.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <chrono>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <functional>
#include <random>
#include <string>
#include <thread>

#include "platform/log.h"
#include "platform/store.h"
#include "platform/store_copy.h"

namespace fs = std::filesystem;

namespace {
// Gives each test a folder of its own and a path in it where no file exists yet. The log is shared
// by the stores a test opens on it, so a test clears it before the step whose lines it wants to
// judge.
class StoreTest : public ::testing::Test {
 protected:
  void SetUp() override {
    // mkdtemp overwrites the X's in place, so it needs a writable buffer, and the same string then
    // holds the name of the folder it made.
    std::string pattern = (fs::temp_directory_path() / "tessarune-store-XXXXXX").string();
    ASSERT_NE(mkdtemp(pattern.data()), nullptr);
    folder = pattern;
    file = folder / "store.sqlite3";
  }
  void TearDown() override {
    // The error_code overload does not throw, so a folder that cannot be removed fails no test.
    // Some tests also call this between their cases.
    std::error_code ignored;
    fs::remove_all(folder, ignored);
  }
  // Runs work in a child process that kills itself with SIGKILL when work
  // returns, as a device ends an app it needs the memory of.
  void RunAndKill(const std::function<void(Store&)>& work) {
    // The child opens its own store after the fork, because an SQLite connection must not be
    // carried across one. Callers therefore hold no open store when they call this.
    pid_t child = fork();
    ASSERT_NE(child, -1);
    if (child == 0) {
      Log childLog;
      Store store(file, childLog);
      work(store);
      // SIGKILL cannot be caught and runs no destructors, so the store never gets to close. The
      // parent finds just what the store had handed to the file system by then.
      raise(SIGKILL);
      _exit(0);  // not reached
    }
    int status = 0;
    ASSERT_EQ(waitpid(child, &status, 0), child);
    // Work reports a failed check with _exit(1), since a test failure recorded in the child would
    // not reach this process. Such an exit is not a death by signal, so it fails here.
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
    // Quotes and a character outside ASCII show that the text reaches the database as it is,
    // without being cut or read as SQL.
    store.SetString("name", "Ada \"the\" player ✓");
    store.SetInt("gone", 1);
    store.DeleteKey("gone");
    store.SetInt("replaced", 1);
    // A key holds one value of one kind: the text takes the integer's place, which is why GetInt
    // below falls back to its default of -1.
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
  // An ordinary close and reopen has nothing to report, so a line here would mean that the store
  // took a sound file for a damaged one.
  EXPECT_TRUE(log.Lines().empty());
}

TEST_F(StoreFile, ReadingTheOtherKindGivesTheDefault) {
  Store store(file, log);
  // The text looks like a number on purpose: it is not converted, so GetInt gives 99 and not 12.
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
    // Outside a transaction each write is a commit of its own, so the kill after the last one must
    // leave 20 and not some earlier count.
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
    // The file still says 1 while reads already give 40, as a kept write lies over what the file
    // holds until the flush.
    store.SetIntAtFlush("best", 40);
    store.SetIntAtFlush("replaced", 5);
    store.SetInt("replaced", 6);  // a later direct write is not undone by the flush
    store.SetIntAtFlush("gone", 7);
    store.DeleteKey("gone");
    // The two entries are \"best\" and \"replaced\". The kept write of \"gone\" was dropped by the
    // delete, so the flush must not bring it back either.
    if (store.GetInt("best") != 40 || store.Entries().size() != 2) _exit(1);
    if (!store.Flush()) _exit(1);
    store.SetIntAtFlush("best", 99);  // never flushed: the kill takes it
  });
  Store store(file, log);
  EXPECT_EQ(store.GetInt("best"), 40);
  EXPECT_EQ(store.GetInt("replaced"), 6);
  EXPECT_FALSE(store.HasKey("gone"));
}

TEST_F(KeptWrites, AKeptTransactionLandsWholeOnTheFlushAndNotBefore) {
  RunAndKill([](Store& store) {
    {
      // With this ending, closing the scope commits nothing to the file. It adds both writes as
      // one group to those waiting for the flush.
      Store::Transaction group(store, Store::Transaction::Ending::KeepForFlush);
      store.SetString("slots", "0-0=1");
      store.SetInt("score", 5);
    }
    // The group has ended, yet it still waits, and its values can be read already.
    if (!store.HasUnflushed() || store.GetInt("score") != 5) _exit(1);
    if (!store.Flush()) _exit(1);
    {
      Store::Transaction group(store, Store::Transaction::Ending::KeepForFlush);
      store.SetString("slots", "0-0=1|0-1=1");
      store.SetInt("score", 7);
    }  // the kill comes before any flush
  });
  Store store(file, log);
  // The second group had ended but was not flushed, so both keys go back to the first one. A mix
  // such as the new slots with a score of 5 would mean that the group was torn apart.
  EXPECT_EQ(store.GetString("slots"), "0-0=1");
  EXPECT_EQ(store.GetInt("score"), 5);
}

TEST_F(KeptWrites, AFullDiskKeepsThemForTheNextFlush) {
  RunAndKill([](Store& store) {
    store.SetInt("warm", 1);  // the files exist at their working size
    // By default this signal kills a process that writes past its file size limit. Ignored, it
    // leaves the write to fail with an error, much as on a full disk.
    signal(SIGXFSZ, SIG_IGN);
    // The first number is the soft limit, which the system enforces. The hard limit stays open, so
    // that the soft one can be raised again below without special rights.
    rlimit full{1, RLIM_INFINITY};
    rlimit roomy{RLIM_INFINITY, RLIM_INFINITY};
    setrlimit(RLIMIT_FSIZE, &full);  // no file may grow or be written past its first byte
    store.SetIntAtFlush("best", 40);
    // A failed flush must give up nothing: it returns false, the write goes on waiting and it
    // still reads as 40.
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
      // The inner one joins the outer one's commit. Were it to commit at its own end, \"b\" would
      // be found after the kill.
      Store::Transaction inner(store);  // ending a nested one commits nothing yet
      store.SetInt("b", 2);
    }
    store.SetInt("before", 2);
    // Killing here, and not after the return, keeps the outer transaction's destructor from
    // running and committing. \"before\" thus falls back from 2 to 1.
    raise(SIGKILL);
  });
  Store store(file, log);
  EXPECT_EQ(store.GetInt("before"), 1);
  EXPECT_FALSE(store.HasKey("a"));
  EXPECT_FALSE(store.HasKey("b"));
}

TEST_F(StoreTransaction, EndedLandsAllItsWrites) {
  RunAndKill([](Store& store) {
    // The group ends as the lambda returns, just before RunAndKill raises the signal, so its
    // commit is the last thing the store does.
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
    // A fixed seed gives the same bytes in every run, so a failure can be repeated.
    std::mt19937 random(7);
    std::string bytes(8192, '\0');
    for (char& b : bytes) b = static_cast<char>(random());
    writeBytes(bytes);
  };
  auto truncatedStore = [&] {
    {
      Store full(file, log);
      Store::Transaction group(full);
      // The values alone come to 400 * 200 = 80000 bytes, which spreads them over many pages. Half
      // the file then still begins like a database but lacks pages it refers to.
      for (int i = 0; i < 400; ++i) full.SetString("key" + std::to_string(i), std::string(200, 'a' + i % 26));
    }
    fs::resize_file(file, fs::file_size(file) / 2);
  };
  auto foreignTable = [&] {
    // This is a sound SQLite database with a table of the expected name, so only its columns tell
    // that it is not the store's.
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
    bool isCopied;  // made by the store, which keeps a last good copy beside it
  } cases[] = {
      {"random bytes", randomBytes, false},
      {"truncated store", truncatedStore, true},
      {"foreign entries table", foreignTable, false},
      {"a text file", [&] { writeBytes("bestScore=100\n"); }, false},
  };
  for (auto& c : cases) {
    SCOPED_TRACE(c.name);
    // Removes what the previous case left, so that the first copy moved aside is numbered 1 in
    // every case.
    TearDown();
    fs::create_directories(folder);
    c.damage();
    // Left behind, a stale index would be read with the fresh store's log.
    std::ofstream(folder / "store.sqlite3-shm", std::ios::binary) << std::string(32768, 'S');
    // Drops the lines that making the truncated store may have logged, so that the checks below
    // see this one opening.
    log.Clear();
    {
      Store store(file, log);
      EXPECT_TRUE(log.Contains("cannot be read"));
      EXPECT_TRUE(log.Contains("store.sqlite3.damaged-1"));
      EXPECT_TRUE(fs::exists(folder / "store.sqlite3.damaged-1"));
      EXPECT_TRUE(fs::exists(folder / "store.sqlite3.damaged-1-shm")) << "the index goes with the file it indexes";
      EXPECT_EQ(store.HasKey("key1"), c.isCopied) << "only the last good copy brings entries back";
      if (c.isCopied) {
        // The last key shows that the whole copy came back and not just its beginning. Its value
        // is 200 times 'j', as 399 % 26 is 9.
        EXPECT_EQ(store.GetString("key399"), std::string(200, 'a' + 399 % 26));
      }
      store.SetInt("fresh", 5);
    }
    log.Clear();
    // The damage is dealt with once: the next opening finds a plain, sound store and has nothing
    // to say.
    Store reopened(file, log);
    EXPECT_EQ(reopened.GetInt("fresh"), 5);
    EXPECT_TRUE(log.Lines().empty());
  }
}

TEST_F(DamagedStore, SomethingThatIsNotAPlainFileIsMovedAsideAndAFreshOneCarriesOver) {
  auto socketAt = [](const fs::path& path) {
    int fd = socket(AF_UNIX, SOCK_STREAM, 0);
    ASSERT_GE(fd, 0);
    sockaddr_un address{};
    address.sun_family = AF_UNIX;
    // sun_path is an array of fixed size, so the length, with room for the closing zero, is
    // checked before the copy below.
    ASSERT_LT(path.string().size(), sizeof(address.sun_path));
    std::strcpy(address.sun_path, path.c_str());
    ASSERT_EQ(bind(fd, reinterpret_cast<sockaddr*>(&address), sizeof(address)), 0);
    // Closing the descriptor leaves the socket's entry in the folder, which is what the store then
    // finds at its path.
    close(fd);
  };
  const struct {
    const char* name;
    std::function<void(const fs::path&)> make;
    fs::file_type type;
  } cases[] = {
      {"a folder with a file in it",
       [](const fs::path& path) {
         fs::create_directory(path);
         std::ofstream(path / "note.txt") << "kept";
       },
       fs::file_type::directory},
      {"an empty folder", [](const fs::path& path) { fs::create_directory(path); }, fs::file_type::directory},
      {"a socket", socketAt, fs::file_type::socket},
      {"a named pipe", [](const fs::path& path) { ASSERT_EQ(mkfifo(path.c_str(), 0600), 0); }, fs::file_type::fifo},
      {"a link to a store that is gone",
       [&](const fs::path& path) {
         // The link's target is a real store that is removed once the link exists, so the path is
         // taken although following it leads nowhere.
         fs::path elsewhere = folder / "elsewhere.sqlite3";
         {
           Log quiet;
           Store gone(elsewhere, quiet);
           gone.SetInt("bestScore", 12);
         }
         fs::create_symlink(elsewhere, path);
         fs::remove(elsewhere);
       },
       fs::file_type::symlink},
      {"a link to itself", [](const fs::path& path) { fs::create_symlink(path, path); }, fs::file_type::symlink},
  };
  for (auto& c : cases) {
    SCOPED_TRACE(c.name);
    TearDown();
    fs::create_directories(folder);
    c.make(file);
    log.Clear();
    {
      Store store(file, log);
      EXPECT_TRUE(log.Contains("moved it to " + (folder / "store.sqlite3.damaged-1").string()));
      // symlink_status looks at the entry itself. Following the link would find no file for the
      // missing target and fail on the one that points to itself.
      EXPECT_EQ(fs::symlink_status(folder / "store.sqlite3.damaged-1").type(), c.type);
      store.SetInt("bestScore", 70);
      // Shows that the write reached the new file. A store that kept it in memory would give the
      // same 70 until it closed.
      EXPECT_FALSE(store.HasUnflushed());
    }
    EXPECT_TRUE(fs::is_regular_file(file));
    log.Clear();
    Store next(file, log);
    EXPECT_EQ(next.GetInt("bestScore"), 70) << "the next launch reads what this one wrote";
    EXPECT_TRUE(log.Lines().empty());
  }
}

TEST_F(DamagedStore, ALinkToAStoreElsewhereIsReadThroughAndKept) {
  fs::path elsewhere = folder / "elsewhere.sqlite3";
  {
    Store store(elsewhere, log);
    store.SetInt("bestScore", 12);
  }
  // Unlike the broken links above, this one leads to a sound store, so it must be used and left in
  // place.
  fs::create_symlink(elsewhere, file);
  {
    Store store(file, log);
    EXPECT_EQ(store.GetInt("bestScore"), 12);
    store.SetInt("bestScore", 13);
  }
  // A store that put a new file at the path would turn the link into a plain file and leave 12 at
  // the target.
  EXPECT_TRUE(fs::is_symlink(file));
  Store direct(elsewhere, log);
  EXPECT_EQ(direct.GetInt("bestScore"), 13);
  EXPECT_TRUE(log.Lines().empty());
}

TEST_F(DamagedStore, AFolderMovedAsideReplacesTheOldestCopyEvenWhenThatIsAFolder) {
  // Makes one folder more than may be kept, so that the last round has to remove a folder with a
  // file in it and not just a plain file.
  for (int n = 1; n <= Store::MAX_DAMAGED_COPIES + 1; ++n) {
    fs::create_directory(file);
    // The number inside identifies the folder after it has been moved, whatever name it was given.
    std::ofstream(file / "take") << n;
    Store store(file, log);
    EXPECT_TRUE(fs::is_regular_file(file)) << "take " << n;
    // Frees the path for the next round's folder. The store still open on it closes at the end of
    // this round.
    fs::remove(file);
  }
  std::vector<std::string> kept;
  for (int n = 1; n <= Store::MAX_DAMAGED_COPIES; ++n) {
    std::ifstream take(folder / ("store.sqlite3.damaged-" + std::to_string(n)) / "take");
    std::string text;
    std::getline(take, text);
    kept.push_back(text);
  }
  // Sorting leaves open which number the newest copy was given: what counts is which takes are
  // left. Text order equals number order here as long as the takes have one digit.
  std::sort(kept.begin(), kept.end());
  std::vector<std::string> expected;  // every take but the first, which was the oldest
  for (int n = 2; n <= Store::MAX_DAMAGED_COPIES + 1; ++n) expected.push_back(std::to_string(n));
  EXPECT_EQ(kept, expected);
}

TEST_F(DamagedStore, EarlierCopiesMovedAsideAreKept) {
  for (int n = 1; n <= 2; ++n) {
    std::ofstream(file, std::ios::binary) << "not a store, take " << n;
    // Opens and closes at once, as moving the damaged file aside is part of opening the store.
    Store store(file, log);
  }
  EXPECT_TRUE(fs::exists(folder / "store.sqlite3.damaged-1"));
  EXPECT_TRUE(fs::exists(folder / "store.sqlite3.damaged-2"));
  // The second copy must take a free number. Had it reused the first, this file would hold take 2.
  std::ifstream first(folder / "store.sqlite3.damaged-1");
  std::string text;
  std::getline(first, text);
  EXPECT_EQ(text, "not a store, take 1");
}

TEST_F(DamagedStore, AtMostAFewCopiesAreKeptTheOldestGoingFirst) {
  const int takes = Store::MAX_DAMAGED_COPIES + 2;
  for (int n = 1; n <= takes; ++n) {
    std::ofstream(file, std::ios::binary) << "not a store, take " << n;
    Store store(file, log);
  }
  std::vector<std::string> kept;
  for (const fs::directory_entry& entry : fs::directory_iterator(folder)) {
    // The folder also holds the store's own file and what it keeps beside it, which are not
    // damaged copies.
    if (entry.path().filename().string().find(".damaged-") == std::string::npos) continue;
    std::ifstream copy(entry.path());
    std::string text;
    std::getline(copy, text);
    kept.push_back(text);
  }
  std::sort(kept.begin(), kept.end());
  std::vector<std::string> expected;
  // With two takes more than the limit, this begins at 3: takes 1 and 2 were the oldest and had to
  // go.
  for (int n = takes - Store::MAX_DAMAGED_COPIES + 1; n <= takes; ++n)
    expected.push_back("not a store, take " + std::to_string(n));
  EXPECT_EQ(kept, expected);
}

namespace {
// Another database's side files beside the store's file, as a copy taken
// while that database was in use holds them: its scores table made and
// filled, and with a rollback journal, a change under way.
void PlaceOtherDatabasesSideFiles(const fs::path& file, std::initializer_list<const char*> suffixes) {
  // The first suffix decides the mode for the whole call, so the list must not be empty and
  // \"-journal\" must come first when it is wanted.
  bool isJournal = std::string(*suffixes.begin()) == "-journal";
  fs::path other = file.parent_path() / "other.sqlite3";
  sqlite3* db = nullptr;
  ASSERT_EQ(sqlite3_open(other.c_str(), &db), SQLITE_OK);
  std::string sql = std::string("PRAGMA journal_mode=") + (isJournal ? "DELETE" : "WAL") +
                    "; PRAGMA synchronous=OFF; CREATE TABLE scores (player TEXT, points INTEGER);"
                    "INSERT INTO scores VALUES ('someone else', 5);";
  // In DELETE mode a rollback journal exists only during a transaction, so this one is left open
  // while the file is copied.
  if (isJournal) sql += "BEGIN; CREATE TABLE more (x); INSERT INTO scores VALUES ('again', 6);";
  ASSERT_EQ(sqlite3_exec(db, sql.c_str(), nullptr, nullptr, nullptr), SQLITE_OK);
  // The copying must come before the close, which would roll back the open change or, in WAL mode,
  // clear the log away.
  for (const char* suffix : suffixes) fs::copy_file(other.string() + suffix, file.string() + suffix);
  sqlite3_close(db);
}

// A store that holds a best score and a saved game, and what a restored
// backup or a copied folder may leave in or beside its file.
class StrayFiles : public StoreTest {
 protected:
  void SaveGame(Store& store) {
    // One transaction, so that the four entries reach the file together and a restored state holds
    // either all of them or none.
    Store::Transaction group(store);
    store.SetInt("bestScore", 77);
    store.SetInt("previousScore", 40);
    store.SetString("previousSlot", "0-0=2|3-7=5");
    store.SetString("previousBlocks", "1={\"colorID\":3}");
  }
  void ExpectGame(const Store& store) {
    EXPECT_EQ(store.GetInt("bestScore"), 77);
    EXPECT_EQ(store.GetInt("previousScore"), 40);
    EXPECT_EQ(store.GetString("previousSlot"), "0-0=2|3-7=5");
    EXPECT_EQ(store.GetString("previousBlocks"), "1={\"colorID\":3}");
  }
  // SQLite names its side files by adding to the whole file name, as in store.sqlite3-wal. The
  // path operator / would name something inside a folder instead.
  fs::path Beside(const char* suffix) { return fs::path(file.string() + suffix); }
  void OtherDatabasesSideFiles(std::initializer_list<const char*> suffixes) {
    PlaceOtherDatabasesSideFiles(file, suffixes);
  }
};
}  // namespace

TEST_F(StrayFiles, NothingBesideOrInPlaceOfTheFileLosesTheGame) {
  auto storeAt = [&](const fs::path& path, const std::function<void(Store&)>& work) {
    Log quiet;
    Store store(path, quiet);
    work(store);
  };
  const struct {
    const char* name;
    std::function<void()> intrude;
    const char* aside;  // what is moved aside, or null when nothing needs to be
  } cases[] = {
      {"another database's write-ahead log and index",
       [&] { OtherDatabasesSideFiles({"-wal", "-shm"}); }, "store.sqlite3-wal.damaged-1"},
      {"another database's write-ahead log, the store never copied yet",
       [&] {
         // Without the copy, the game can come back only from the store's own file, once the
         // foreign log is out of the way.
         fs::remove(folder / "store.sqlite3.last-good");
         OtherDatabasesSideFiles({"-wal"});
       },
       "store.sqlite3-wal.damaged-1"},
      {"another database's rollback journal", [&] { OtherDatabasesSideFiles({"-journal"}); },
       "store.sqlite3-journal.damaged-1"},
      {"another database's index alone", [&] { OtherDatabasesSideFiles({"-shm"}); }, nullptr},
      {"the store's own log from earlier in its life",
       [&] {
         fs::path earlier = folder / "earlier-wal";
         storeAt(file, [&](Store& store) {
           store.SetInt("bestScore", 10);
           // Taken while the store is open, as the log goes away when the last connection closes.
           // It holds the score of 10 from before the game was saved again.
           fs::copy_file(Beside("-wal"), earlier);
           SaveGame(store);
         });
         // Replaying this log would put 10 back over 77. It belongs to this very store, so knowing
         // whose log it is would not be enough: its age has to count.
         fs::rename(earlier, Beside("-wal"));
       },
       "store.sqlite3-wal.damaged-1"},
      {"the store's own file from earlier in its life",
       [&] {
         fs::path earlier = folder / "earlier";
         // Begins the store anew, so that the file set aside below has just the score of 10, and
         // the copy beside it later has the full game.
         fs::remove_all(folder / "store.sqlite3.last-good");
         fs::remove(file);
         storeAt(file, [&](Store& store) { store.SetInt("bestScore", 10); });
         fs::copy_file(file, earlier);
         storeAt(file, [&](Store& store) { SaveGame(store); });
         // The file is now older than the copy: it is sound and of the same store, but it says 10
         // where the copy says 77, and the copy must win.
         fs::rename(earlier, file);
       },
       "store.sqlite3.damaged-1"},
      {"another store's file in its place",
       [&] {
         fs::create_directory(folder / "elsewhere");
         storeAt(folder / "elsewhere" / "store.sqlite3", [](Store& store) { store.SetInt("bestScore", 5); });
         // This file is sound and has the right table, so it can be told apart only by which store
         // it belongs to.
         fs::copy_file(folder / "elsewhere" / "store.sqlite3", file, fs::copy_options::overwrite_existing);
       },
       "store.sqlite3.damaged-1"},
      {"no file, its copy left", [&] { fs::remove(file); }, nullptr},
  };
  for (auto& c : cases) {
    SCOPED_TRACE(c.name);
    TearDown();
    fs::create_directories(folder);
    // Every case begins with a saved game in a store that has been closed, so the intruder meets
    // files at rest.
    storeAt(file, [&](Store& store) { SaveGame(store); });
    c.intrude();
    log.Clear();
    {
      Store store(file, log);
      ExpectGame(store);
      if (c.aside) {
        EXPECT_TRUE(fs::exists(folder / c.aside)) << "kept, not deleted";
        EXPECT_TRUE(log.Contains(c.aside)) << "the log says what was found and what was done";
      }
      // A write after the recovery shows that the store can be used again. Reopened below, it must
      // hold this 41 and the restored 77 together.
      store.SetInt("previousScore", 41);
    }
    log.Clear();
    Store next(file, log);
    EXPECT_EQ(next.GetInt("bestScore"), 77);
    EXPECT_EQ(next.GetInt("previousScore"), 41) << "the store goes on from what it brought back";
    EXPECT_TRUE(log.Lines().empty());
  }
}

TEST(StoreCopyFile, ReadsBackWhatItWroteAndNothingCutOrAltered) {
  StoreCopy copy{4611686018427387903LL, 12, {}};
  copy.entries.push_back({"bestScore", 77, ""});
  // Written as a subtraction because the digits of the lowest 64-bit value do not fit a long long
  // before the minus sign is applied.
  copy.entries.push_back({"low", -9223372036854775807LL - 1, ""});
  // An entry without an integer is a text, so the empty text further down must come back as a text
  // too and not as a number or a missing entry.
  copy.entries.push_back({"previousSlot", std::nullopt, "0-0=2|3-7=5"});
  // Line breaks and words such as \"end\" and \"key\" inside a value must come back as part of it
  // and not be taken for the copy's own structure.
  copy.entries.push_back({"two lines", std::nullopt, "end 0\nt 3 key 1 x\n"});
  copy.entries.push_back({"empty", std::nullopt, ""});
  std::string bytes = EncodeStoreCopy(copy);
  std::optional<StoreCopy> read = DecodeStoreCopy(bytes);
  ASSERT_TRUE(read);
  EXPECT_EQ(read->id, copy.id);
  EXPECT_EQ(read->generation, copy.generation);
  ASSERT_EQ(read->entries.size(), copy.entries.size());
  for (size_t i = 0; i < copy.entries.size(); ++i) {
    EXPECT_EQ(read->entries[i].key, copy.entries[i].key);
    EXPECT_EQ(read->entries[i].integer, copy.entries[i].integer);
    EXPECT_EQ(read->entries[i].text, copy.entries[i].text);
  }
  // Tries every shorter length from 0, the empty input, up to one byte short of the whole.
  for (size_t length = 0; length < bytes.size(); ++length)
    EXPECT_FALSE(DecodeStoreCopy(bytes.substr(0, length))) << "cut at " << length;
  for (size_t at = 0; at < bytes.size(); ++at) {
    std::string altered = bytes;
    // Flipping one bit is sure to change the byte, and for a letter it changes just the case, so
    // even 'a' turned into 'A' must be noticed.
    altered[at] ^= 0x20;
    EXPECT_FALSE(DecodeStoreCopy(altered)) << "byte " << at << " changed";
  }
}

TEST_F(StoreFile, ACopyThatIsNotWholeLeavesTheStoreAsItIsAndIsWrittenAnew) {
  fs::path copyFile = folder / "store.sqlite3.last-good";
  const struct {
    const char* name;
    std::function<void()> damage;
  } cases[] = {
      {"cut short", [&] { fs::resize_file(copyFile, fs::file_size(copyFile) / 2); }},
      {"empty", [&] { fs::resize_file(copyFile, 0); }},
      {"a folder", [&] {
         // The copy has to go first, as a folder cannot be made where a file already has the name.
         fs::remove(copyFile);
         fs::create_directory(copyFile);
       }},
      {"a new copy killed half-written beside it",
       [&] { std::ofstream(folder / "store.sqlite3.last-good.new", std::ios::binary) << "tessarune store co"; }},
  };
  for (auto& c : cases) {
    SCOPED_TRACE(c.name);
    TearDown();
    fs::create_directories(folder);
    {
      Store store(file, log);
      store.SetInt("bestScore", 77);
    }
    c.damage();
    log.Clear();
    {
      Store store(file, log);
      EXPECT_EQ(store.GetInt("bestScore"), 77);
      EXPECT_FALSE(log.Contains("moved")) << "the store itself is sound";
      // The change gives the store something new to copy. The 78 read below thus shows a copy
      // written after the damage and not one left from before.
      store.SetInt("bestScore", 78);
    }
    if (fs::is_directory(copyFile)) continue;  // in the way of a new copy; the store goes on without one
    // Read after the store has closed, so a copy written as late as at the close counts too.
    std::optional<std::string> bytes = ReadWholeFile(copyFile);
    std::optional<StoreCopy> copy = bytes ? DecodeStoreCopy(*bytes) : std::nullopt;
    ASSERT_TRUE(copy) << "written anew";
    ASSERT_EQ(copy->entries.size(), 1u);
    EXPECT_EQ(copy->entries[0].integer, 78);
  }
}

TEST_F(StoreFile, ChangeCountRisesOnceForEachCommitThatReachesTheFile) {
  Store store(file, log);
  // The count is compared with its value after opening, so it does not matter where it starts.
  long long count = store.ChangeCount();
  store.GetInt("bestScore");
  EXPECT_EQ(store.ChangeCount(), count) << "a read";
  store.SetInt("bestScore", 12);
  // Raising the expected number within the check asks for exactly one step each time: a write that
  // counted twice would fail here.
  EXPECT_EQ(store.ChangeCount(), ++count) << "a write";
  store.DeleteKey("bestScore");
  EXPECT_EQ(store.ChangeCount(), ++count) << "a delete";
  {
    Store::Transaction group(store);
    store.SetInt("previousScore", 4);
    store.SetString("previousSlot", "0-0=1");
    EXPECT_EQ(store.ChangeCount(), count) << "inside a transaction";
  }
  // Two writes, one commit, one step.
  EXPECT_EQ(store.ChangeCount(), ++count) << "the transaction's end";
  store.SetIntAtFlush("bestScore", 40);
  EXPECT_EQ(store.ChangeCount(), count) << "a write kept for the flush";
  store.Flush();
  EXPECT_EQ(store.ChangeCount(), ++count) << "the flush";
}

TEST_F(StoreFile, AnIntegerBeyondIntReadsAsTheDefaultWithAWarning) {
  { Store store(file, log); }
  sqlite3* db = nullptr;
  ASSERT_EQ(sqlite3_open(file.c_str(), &db), SQLITE_OK);
  // SQLite stores 64-bit integers, so another program can leave such values. 4294967296 is 2^32
  // and would turn into 0 if cut to 32 bits, -2147483649 lies one below the lowest int, and
  // 2147483647 is the highest and still valid.
  ASSERT_EQ(sqlite3_exec(db, "INSERT INTO entries (key, int_value) VALUES ('big', 4294967296), ('low', -2147483649),"
                             "('edge', 2147483647)",
                         nullptr, nullptr, nullptr),
            SQLITE_OK);
  sqlite3_close(db);
  Store store(file, log);
  EXPECT_EQ(store.GetInt("big", 7), 7);
  EXPECT_EQ(store.GetInt("low", 7), 7);
  EXPECT_EQ(store.GetInt("edge", 7), 2147483647);
  EXPECT_TRUE(log.Contains("'big' holds 4294967296"));
}

namespace {
// The data folder on a mount of its own, which root alone can make: a small
// tmpfs that fills up, or a read-only bind of the folder onto itself.
class MountedStore : public StoreTest {
 protected:
  void TearDown() override {
    // Has to come before the folder is deleted, as a mount point cannot be removed and a read-only
    // one cannot be emptied. MNT_DETACH lets the unmount succeed even while files in it are open.
    if (isMounted) umount2(folder.c_str(), MNT_DETACH);
    StoreTest::TearDown();
  }
  bool MountTmpfs(const char* size) {
    std::string options = std::string("size=") + size;
    // Gives false without root and also where root may not mount, so callers skip the test. The
    // mount hides what the folder held, so it goes before the first store.
    isMounted = geteuid() == 0 && mount("tmpfs", folder.c_str(), "tmpfs", 0, options.c_str()) == 0;
    return isMounted;
  }
  bool BindReadOnly() {
    // A bind mount shows the folder's existing files, so a store written earlier stays visible.
    // isMounted is set before the second step, so TearDown unmounts even if that one fails.
    isMounted = geteuid() == 0 && mount(folder.c_str(), folder.c_str(), nullptr, MS_BIND, nullptr) == 0;
    return isMounted && SetReadOnly(true);
  }
  bool SetReadOnly(bool isReadOnly) {
    // Linux ignores MS_RDONLY when a bind mount is made, so it takes this remount to apply it.
    // With MS_BIND the change touches this mount alone and not the file system below it.
    unsigned long flags = MS_REMOUNT | MS_BIND | (isReadOnly ? MS_RDONLY : 0);
    return mount(nullptr, folder.c_str(), nullptr, flags, nullptr) == 0;
  }
  // Writes a filler file until the disk refuses more.
  void FillDisk() {
    std::string chunk(4096, 'x');
    int fd = open((folder / "filler").c_str(), O_WRONLY | O_CREAT, 0600);
    ASSERT_GE(fd, 0);
    // Whole blocks go first for speed. The single bytes after them use up what is left when a full
    // block no longer fits.
    while (write(fd, chunk.data(), chunk.size()) > 0) {
    }
    while (write(fd, chunk.data(), 1) > 0) {
    }
    close(fd);
  }
  void FreeDisk() { fs::remove(folder / "filler"); }
  void WriteSession(Store& store) {
    Store::Transaction group(store);
    // Three entries, the number that the read-only test with a stray log looks for in the log.
    store.SetInt("bestScore", 812);
    store.SetInt("previousScore", 40);
    store.SetString("previousSlot", "0-0=2|3-7=5");
  }
  void ExpectSession(const Store& store) {
    EXPECT_EQ(store.GetInt("bestScore"), 812);
    EXPECT_EQ(store.GetInt("previousScore"), 40);
    EXPECT_EQ(store.GetString("previousSlot"), "0-0=2|3-7=5");
  }
  int DamagedCopies() {
    int copies = 0;
    for (const fs::directory_entry& entry : fs::directory_iterator(folder))
      copies += entry.path().filename().string().find(".damaged-") != std::string::npos;
    return copies;
  }
  bool isMounted = false;
};
using FaultyDisk = MountedStore;
}  // namespace

TEST_F(FaultyDisk, AFullDiskKeepsTheStoreReadableAndItsWritesWaitForSpace) {
  if (!MountTmpfs("256k")) GTEST_SKIP() << "a full disk needs root to mount a small tmpfs; not tested here";
  {
    Store store(file, log);
    WriteSession(store);
  }
  FillDisk();
  // Opening again and again must not make things worse: a full disk is no damage, so no launch may
  // move the store or lose its session.
  for (int launch = 0; launch < 3; ++launch) {
    log.Clear();
    Store store(file, log);
    ExpectSession(store);
    EXPECT_TRUE(log.Contains("stays where it is")) << "launch " << launch;
    EXPECT_FALSE(log.Contains("moved")) << "launch " << launch;
  }
  EXPECT_EQ(DamagedCopies(), 0);

  log.Clear();
  {
    Store store(file, log);
    // Taken after opening, so that the two checks below see the effect of the writes alone.
    long long landed = store.ChangeCount();
    store.SetInt("bestScore", 900);
    EXPECT_EQ(store.GetInt("bestScore"), 900) << "a waiting write reads back at once";
    EXPECT_TRUE(store.HasUnflushed());
    EXPECT_EQ(store.ChangeCount(), landed) << "nothing new in the file to copy elsewhere";
    FreeDisk();
    // The next write tries the waiting one again, so both land with this call and no flush is
    // needed.
    store.SetInt("previousScore", 41);
    EXPECT_FALSE(store.HasUnflushed());
    EXPECT_GT(store.ChangeCount(), landed) << "the file changed: a copy elsewhere is due";
    EXPECT_TRUE(log.Contains("can be written again"));
  }
  Store reopened(file, log);
  EXPECT_EQ(reopened.GetInt("bestScore"), 900);
  EXPECT_EQ(reopened.GetInt("previousScore"), 41);
}

TEST_F(FaultyDisk, ADiskThatFillsWhileOpenKeepsTheSaveUntilThereIsRoom) {
  if (!MountTmpfs("256k")) GTEST_SKIP() << "a full disk needs root to mount a small tmpfs; not tested here";
  Store store(file, log);
  WriteSession(store);
  FillDisk();
  // Far longer than a 4096-byte page, so the group needs new room, which the filled disk cannot
  // give.
  std::string board(20000, '5');
  {
    Store::Transaction group(store);
    store.SetInt("previousScore", 77);
    store.SetString("previousSlot", board);
  }
  EXPECT_TRUE(log.Contains("cannot be written"));
  EXPECT_EQ(store.GetInt("previousScore"), 77);
  EXPECT_EQ(store.GetString("previousSlot"), board);
  EXPECT_EQ(store.GetInt("bestScore"), 812);
  // Kept to compare with the copy after the failed attempt. Writing over the old copy directly
  // would have left it cut short.
  std::optional<std::string> before = ReadWholeFile(folder / "store.sqlite3.last-good");
  store.Flush(Store::Moment::OffTheFrame);  // a copy of the session written is due, and there is no room for it
  EXPECT_TRUE(log.Contains("could not be written"));
  std::optional<std::string> after = ReadWholeFile(folder / "store.sqlite3.last-good");
  ASSERT_TRUE(before && after);
  EXPECT_EQ(*after, *before) << "the copy before stays whole";
  FreeDisk();
  // One small write is enough to take the whole waiting group with it.
  store.SetInt("bestScore", 813);
  EXPECT_FALSE(store.HasUnflushed());
  Log other;
  // Opened while the first store is still open, so these values come from the file and not from
  // the first store's memory.
  Store second(file, other);
  EXPECT_EQ(second.GetInt("previousScore"), 77);
  EXPECT_EQ(second.GetString("previousSlot"), board);
  EXPECT_EQ(second.GetInt("bestScore"), 813);
}

TEST_F(FaultyDisk, AReadOnlyFolderShowsTheStoreAndWritesLandWhenItIsWritableAgain) {
  {
    Store store(file, log);
    WriteSession(store);
  }
  if (!BindReadOnly()) GTEST_SKIP() << "a read-only folder needs root to bind-mount it read-only; not tested here";
  log.Clear();
  Store store(file, log);
  // Reading goes on as usual without any right to write in the folder, and such a folder is not
  // taken for damage.
  ExpectSession(store);
  EXPECT_TRUE(log.Contains("opened read-only"));
  EXPECT_FALSE(log.Contains("moved"));
  store.SetInt("bestScore", 950);
  EXPECT_EQ(store.GetInt("bestScore"), 950);
  EXPECT_TRUE(store.HasUnflushed());
  // The folder becomes writable under the open store, which has to notice by itself at the next
  // write.
  ASSERT_TRUE(SetReadOnly(false));
  store.SetString("previousSlot", "");
  EXPECT_FALSE(store.HasUnflushed());
  Log other;
  Store second(file, other);
  EXPECT_EQ(second.GetInt("bestScore"), 950);
  EXPECT_EQ(second.GetString("previousSlot"), "");
  EXPECT_EQ(DamagedCopies(), 0);
}

TEST_F(FaultyDisk, AReadOnlyFolderWithAStrayLogBesideTheStoreReadsTheLastGoodCopy) {
  {
    Store store(file, log);
    WriteSession(store);
  }
  // Done before the mount turns read-only, since nothing can be placed there afterwards, and
  // nothing can be moved aside either.
  PlaceOtherDatabasesSideFiles(file, {"-wal", "-shm"});
  if (!BindReadOnly()) GTEST_SKIP() << "a read-only folder needs root to bind-mount it read-only; not tested here";
  log.Clear();
  {
    Store store(file, log);
    ExpectSession(store);
    EXPECT_TRUE(log.Contains("reads the copy's 3 entries"));
    ASSERT_TRUE(SetReadOnly(false));
    // This one write has to settle the stray log and land on top of the session. The next store
    // therefore reads 41 beside the 812 that came from the copy.
    store.SetInt("previousScore", 41);  // the file can be put right now, and the changes land on it
    EXPECT_FALSE(store.HasUnflushed());
  }
  Log other;
  Store next(file, other);
  EXPECT_EQ(next.GetInt("bestScore"), 812);
  EXPECT_EQ(next.GetInt("previousScore"), 41);
  EXPECT_EQ(next.GetString("previousSlot"), "0-0=2|3-7=5");
}

TEST_F(FaultyDisk, ADamagedStoreInAReadOnlyFolderIsNotClaimedMoved) {
  std::ofstream(file, std::ios::binary) << "bestScore=100\n";
  if (!BindReadOnly()) GTEST_SKIP() << "a read-only folder needs root to bind-mount it read-only; not tested here";
  {
    Store store(file, log);
    // The log must tell what really happened: the move was tried and refused, so the damaged file
    // is still in its place.
    EXPECT_TRUE(log.Contains("could not be moved aside"));
    EXPECT_FALSE(log.Contains("moved it to"));
    store.SetInt("bestScore", 5);
    EXPECT_EQ(store.GetInt("bestScore"), 5) << "kept in memory for this session";
  }
  EXPECT_TRUE(fs::exists(file));
  EXPECT_EQ(DamagedCopies(), 0);
}

TEST_F(StoreFile, ALockedFileKeepsItsWritesUntilTheLockIsGone) {
  { Store store(file, log); }
  sqlite3* other = nullptr;
  ASSERT_EQ(sqlite3_open(file.c_str(), &other), SQLITE_OK);
  // Takes the write lock but leaves reading open to others, so the store below can open and read
  // but not commit.
  ASSERT_EQ(sqlite3_exec(other, "BEGIN IMMEDIATE", nullptr, nullptr, nullptr), SQLITE_OK);
  Store store(file, log);
  store.SetInt("bestScore", 60);
  EXPECT_TRUE(store.HasUnflushed());
  EXPECT_TRUE(log.Contains("database is locked"));
  EXPECT_EQ(store.GetInt("bestScore"), 60);
  sqlite3_exec(other, "COMMIT", nullptr, nullptr, nullptr);
  sqlite3_close(other);
  // Writing another key shows that the waiting score lands along with the next write and does not
  // need one to its own key.
  store.SetInt("gamePlayed", 2);
  EXPECT_FALSE(store.HasUnflushed());
  Log again;
  Store second(file, again);
  EXPECT_EQ(second.GetInt("bestScore"), 60);
}

namespace {
// Counts the waits SQLite makes, all of which go through the default file
// system layer's sleep, while it lives.
class SleepCounter {
 public:
  // Puts a copy of the default layer in front, with just the sleep replaced. Connections opened
  // from now on use it, while those opened before keep the real one.
  SleepCounter() {
    real = sqlite3_vfs_find(nullptr);
    counting = *real;
    counting.zName = "sleep-counter";
    // SQLite takes a plain function pointer here, so the lambda can capture nothing and the state
    // is static. Only one counter can therefore be in use at a time.
    counting.xSleep = [](sqlite3_vfs*, int microseconds) {
      ++sleeps;
      // The real layer gets its own pointer and does the waiting, so the timing stays as it would
      // be without the counter.
      return real->xSleep(real, microseconds);
    };
    sleeps = 0;
    sqlite3_vfs_register(&counting, 1);
  }
  ~SleepCounter() {
    // Makes the real layer the default again for later tests. Connections that use the counting
    // one must be closed before this.
    sqlite3_vfs_unregister(&counting);
    sqlite3_vfs_register(real, 1);
  }
  SleepCounter(const SleepCounter&) = delete;
  SleepCounter& operator=(const SleepCounter&) = delete;
  static inline int sleeps = 0;

 private:
  static inline sqlite3_vfs* real = nullptr;
  static inline sqlite3_vfs counting{};
};
}  // namespace

TEST_F(StoreFile, ALockedFileIsNeverWaitedForInAFrameAndItsWritesLandWhenTheLockIsGone) {
  { Store store(file, log); }
  // Declared ahead of the stores, so that it is destroyed after they have closed.
  SleepCounter waits;
  sqlite3* other = nullptr;
  ASSERT_EQ(sqlite3_open(file.c_str(), &other), SQLITE_OK);
  ASSERT_EQ(sqlite3_exec(other, "BEGIN EXCLUSIVE", nullptr, nullptr, nullptr), SQLITE_OK);
  Store store(file, log);
  // Waits made while opening against the lock do not count: the rule covers the writes and flushes
  // that follow.
  SleepCounter::sleeps = 0;
  store.SetInt("bestScore", 60);
  {
    Store::Transaction group(store);
    store.SetInt("previousScore", 12);
    store.SetString("previousSlot", "0-0=1");
  }
  for (int frame = 0; frame < 30; ++frame) {
    // The last frame writes 60 + 29 = 89, the value that must be read back at once and later found
    // in the file.
    store.SetIntAtFlush("bestScore", 60 + frame);
    EXPECT_FALSE(store.Flush());
  }
  EXPECT_EQ(SleepCounter::sleeps, 0) << "a write or a frame's flush waited for the lock";
  EXPECT_TRUE(store.HasUnflushed());
  EXPECT_TRUE(log.Contains("database is locked"));
  EXPECT_EQ(store.GetInt("bestScore"), 89);
  EXPECT_EQ(store.GetString("previousSlot"), "0-0=1");
  // The same flush with the lock still held: it fails too, but this time SQLite is allowed to wait
  // first.
  EXPECT_FALSE(store.Flush(Store::Moment::OffTheFrame));
  EXPECT_GT(SleepCounter::sleeps, 0) << "off the frame, on pause or quit, a lock is given a moment";

  sqlite3_exec(other, "COMMIT", nullptr, nullptr, nullptr);
  sqlite3_close(other);
  // The frames alone land the writes once the lock is gone, within about a second.
  auto giveUp = std::chrono::steady_clock::now() + std::chrono::seconds(5);
  while (store.HasUnflushed() && std::chrono::steady_clock::now() < giveUp) {
    store.Flush();
    std::this_thread::sleep_for(std::chrono::milliseconds(20));
  }
  EXPECT_FALSE(store.HasUnflushed());
  Log again;
  Store second(file, again);
  EXPECT_EQ(second.GetInt("bestScore"), 89);
  EXPECT_EQ(second.GetInt("previousScore"), 12);
  EXPECT_EQ(second.GetString("previousSlot"), "0-0=1");
}

namespace {
// Counts the writes begun while it lives: each runs the store's BEGIN
// IMMEDIATE, which every connection opened meanwhile reports to its trace.
class WriteAttempts {
 public:
  WriteAttempts() {
    count = 0;
    // SQLite calls Watch for each connection opened after this, so the counter has to exist before
    // the store it is to watch. The cast is needed because the function is registered under a bare
    // signature.
    sqlite3_auto_extension(reinterpret_cast<void (*)()>(&Watch));
  }
  ~WriteAttempts() { sqlite3_cancel_auto_extension(reinterpret_cast<void (*)()>(&Watch)); }
  WriteAttempts(const WriteAttempts&) = delete;
  WriteAttempts& operator=(const WriteAttempts&) = delete;
  static inline int count = 0;

 private:
  static int Watch(sqlite3* db, char**, const sqlite3_api_routines*) {
    auto trace = [](unsigned, void*, void*, void* sql) {
      // Compares the whole statement text, so a BEGIN of another kind adds nothing. The lock that
      // a test takes with the same words on a connection of its own does count.
      count += std::string_view(static_cast<const char*>(sql)) == "BEGIN IMMEDIATE";
      return 0;
    };
    sqlite3_trace_v2(db, SQLITE_TRACE_STMT, trace, nullptr);
    return SQLITE_OK;
  }
};

// Connections opened while it lives share one cache in the process, where a
// writer locks the others out with SQLITE_LOCKED instead of SQLITE_BUSY.
class SharedCache {
 public:
  // The setting applies to connections opened after the call, so this comes before the store. The
  // destructor returns to SQLite's default, which is off.
  explicit SharedCache(bool isOn) { sqlite3_enable_shared_cache(isOn); }
  ~SharedCache() { sqlite3_enable_shared_cache(0); }
  SharedCache(const SharedCache&) = delete;
  SharedCache& operator=(const SharedCache&) = delete;
};
}  // namespace

TEST_F(StoreFile, ALockedFileIsTriedAgainInTheFramesOnceASecond) {
  const struct {
    const char* name;
    bool isSharedCache;
  } cases[] = {
      {"another connection's lock on the file (busy)", false},
      {"another connection's lock in a shared cache (locked)", true},
  };
  for (auto& c : cases) {
    SCOPED_TRACE(c.name);
    TearDown();
    fs::create_directories(folder);
    SharedCache shared(c.isSharedCache);
    WriteAttempts attempts;
    Store store(file, log);
    sqlite3* other = nullptr;
    ASSERT_EQ(sqlite3_open(file.c_str(), &other), SQLITE_OK);
    ASSERT_EQ(sqlite3_exec(other, "BEGIN IMMEDIATE", nullptr, nullptr, nullptr), SQLITE_OK);
    // Set back after the other connection's BEGIN IMMEDIATE, which was counted as well, so that
    // from here on the number is the store's alone.
    WriteAttempts::count = 0;
    store.SetInt("bestScore", 60);
    EXPECT_EQ(WriteAttempts::count, 1) << "a write tries at once";
    EXPECT_TRUE(store.HasUnflushed());
    for (int frame = 0; frame < 30; ++frame) {
      store.SetIntAtFlush("bestScore", 61 + frame);
      // Each flush returns false at once while the second runs. The new value is kept all the
      // same, which is why 61 + 29 = 90 is read at the end.
      EXPECT_FALSE(store.Flush());
    }
    EXPECT_EQ(WriteAttempts::count, 1) << "no frame tries again within the second";
    sqlite3_exec(other, "COMMIT", nullptr, nullptr, nullptr);
    sqlite3_close(other);
    // Slightly more than the second between two tries. The lock is already gone, so the wait alone
    // holds back the next try.
    std::this_thread::sleep_for(std::chrono::milliseconds(1050));
    EXPECT_TRUE(store.Flush()) << "the first frame after the second lands the writes";
    // One try at the first write and one now: the 30 frames in between added none.
    EXPECT_EQ(WriteAttempts::count, 2);
    EXPECT_EQ(store.GetInt("bestScore"), 90);
  }
}

TEST_F(StrayFiles, AStoreClearedAwayWhileOpenLeavesNoCopyToBringItBack) {
  {
    Store store(file, log);
    SaveGame(store);
    // The open store can go on using its deleted file, but no path leads to it any more.
    fs::remove_all(folder);  // the player clears the app's data while it runs
    fs::create_directories(folder);
    // A flush off the frame is a moment at which a copy gets written. Here it must not be, or the
    // next launch would bring back the game that was cleared.
    store.Flush(Store::Moment::OffTheFrame);
  }
  EXPECT_FALSE(fs::exists(folder / "store.sqlite3.last-good"));
  // With neither a file nor a copy, the next launch starts empty and reports no recovery.
  Store next(file, log);
  EXPECT_FALSE(next.HasKey("bestScore"));
  EXPECT_FALSE(log.Contains("holds again"));
}

