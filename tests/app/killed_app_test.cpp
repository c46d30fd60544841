#include <gtest/gtest.h>
#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include <fstream>
#include <sstream>

#include "scenario_fixture.h"

namespace {
class KilledApp : public ScenarioTest {
 protected:
  // Plays the script in a child process that then dies by SIGKILL, as a
  // phone ends a background app: no pause, no quit, no clean shutdown.
  // Returns the child's last dump.
  Json RunAndKill(const std::string& script) {
    std::filesystem::path dumps = folder / "killed-dumps.jsonl", errors = folder / "killed-errors.txt";
    pid_t child = fork();
    if (child == 0) {
      int code = 3;
      {
        std::ofstream out(dumps), err(errors);
        ScenarioRunner runner({folder, 3, false, 1.f / 60}, out, err);
        std::istringstream in(script);
        code = runner.Run(in);
        out.flush(), err.flush();
        if (code == 0) raise(SIGKILL);
      }
      _exit(code);
    }
    int status = 0;
    EXPECT_EQ(waitpid(child, &status, 0), child);
    std::ifstream errorText(errors);
    std::string errorLines((std::istreambuf_iterator<char>(errorText)), {});
    EXPECT_TRUE(WIFSIGNALED(status) && WTERMSIG(status) == SIGKILL) << "the script stopped early: " << errorLines;
    std::ifstream in(dumps);
    Json last;
    for (std::string line; std::getline(in, line);) last = Json::parse(line);
    return last;
  }
};
}  // namespace

TEST_F(KilledApp, ResumesEveryMoveThatHadSettled) {
  struct Case {
    const char* name;
    std::string setup, play;
    int score;
    int holder0;  // the block in holder 0 after the move; -1 for a random deal
  };
  const Case cases[] = {
      // Placed in the pointer's last event; its frame ends just before the kill.
      {"a drop that clears nothing",
       "set previousSlot text 5-5=2\nset previousBlocks text " + StoredHolders({{LINE3_ACROSS, 1}, {DOT, 4}}) + "\n",
       "drag 1 0 0\n", 21, LINE3_ACROSS},
      // The row sweeps clear and the empty holders get a new set.
      {"a drop, its clear and the deal that follows",
       "set previousSlot text " + StoredCells([](int r, int c) { return r == 0 && c > 0; }) +
           "\nset previousBlocks text " + StoredHolders({{DOT, 4}}) + "\n",
       "drag 0 0 0\nwait 1\n", 20 + 1 + 10, -1},
      {"a turned block", "set previousBlocks text " + StoredHolders({{LINE3_ACROSS, 1}, {DOT, 4}}) + "\n",
       "press rotate\ntap 0\n", 20, LINE3_DOWN},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    std::filesystem::remove_all(folder);
    ASSERT_EQ(Run("set isTutorial int 1\nset previousScore int 20\n" + c.setup), 0) << err.str();
    Json killed = RunAndKill("launch Game\nwait 1\n" + c.play + "dump\n");
    ASSERT_EQ(killed["score"], c.score);
    ASSERT_FALSE(killed["flags"]["isGameOver"].get<bool>());
    if (c.holder0 >= 0) {
      ASSERT_EQ(killed["holders"][0]["blockID"], c.holder0);
    }

    ASSERT_EQ(Run("launch Game\nwait 1\ndump\n"), 0) << err.str();
    Json resumed = Dumps().at(0);
    EXPECT_EQ(resumed["score"], c.score);
    EXPECT_EQ(resumed["board"], killed["board"]);
    for (int h = 0; h < 3; ++h) {
      const Json& was = killed["holders"][h];
      const Json& now = resumed["holders"][h];
      ASSERT_EQ(now.is_null(), was.is_null()) << "holder " << h;
      if (was.is_null()) continue;
      EXPECT_EQ(now["blockID"], was["blockID"]) << "holder " << h;
      EXPECT_EQ(now["colorID"], was["colorID"]) << "holder " << h;
    }
  }
}

TEST_F(KilledApp, UnderTheOutOfMovesPanelLeavesNoEndedGameToResume) {
  // The dot fills (0, 0); no 3x3 hole is left for the boxes.
  ASSERT_EQ(Run("set previousScore int 50\nset bestScore int 10\nset previousSlot text " +
                StoredCells([](int r, int c) { return (r + c) % 3 != 0; }) + "\nset previousBlocks text " +
                StoredHolders({{DOT, 0}, {BOX3, 1}, {BOX3, 2}}) + "\n"),
            0);
  Json killed = RunAndKill("launch Game\nwait 1\ndrag 0 0 0\nwait 1\ndump\n");
  ASSERT_TRUE(killed["flags"]["isGameOver"].get<bool>());
  ASSERT_EQ(killed["panels"], Json::array({"PanelOutOfMove"}));

  ASSERT_EQ(Run("launch Game\nwait 1\ndump\n"), 0) << err.str();
  Json fresh = Dumps().at(0);
  EXPECT_EQ(fresh["score"], 0);
  EXPECT_EQ(fresh["board"], Json(std::vector<std::string>(BOARD_SIDE, std::string(BOARD_SIDE, '.'))));
  EXPECT_EQ(fresh["bestScore"], 51) << "the ended game's best score stays";
}

TEST_F(KilledApp, KeepsADropThatClearsALineWhicheverFrameTheKillFallsIn) {
  // The dot completes row 0: ten frames of sweep and, once the holders are
  // empty, the pause before the next set follow the drop.
  struct Case {
    const char* name;
    std::string blocks;
    int holderLeft;  // the block still dealt after the drop, -1 for none
  };
  const Case cases[] = {
      {"the last block of its set", StoredHolders({{DOT, 4}}), -1},
      {"a block still to place", StoredHolders({{DOT, 4}, {LINE3_ACROSS, 1}}), LINE3_ACROSS},
  };
  const Json emptyBoard = std::vector<std::string>(BOARD_SIDE, std::string(BOARD_SIDE, '.'));
  for (const Case& c : cases)
    for (int frames : {0, 15, 29, 31, 45}) {
      SCOPED_TRACE(testing::Message() << c.name << ", killed " << frames << " frames after the drop");
      std::filesystem::remove_all(folder);
      ASSERT_EQ(Run("set isTutorial int 1\nset previousScore int 20\nset bestScore int 25\nset previousSlot text " +
                    StoredCells([](int r, int c) { return r == 0 && c > 0; }) + "\nset previousBlocks text " + c.blocks +
                    "\n"),
                0);
      RunAndKill("launch Game\nwait 1\ndrag 0 0 0\nframes " + std::to_string(frames) + "\n");

      ASSERT_EQ(Run("launch Game\nwait 1\ndump\n"), 0) << err.str();
      Json resumed = Dumps().at(0);
      EXPECT_EQ(resumed["score"], 20 + 1 + 10);
      EXPECT_EQ(resumed["bestScore"], 31);
      EXPECT_EQ(resumed["board"], emptyBoard);
      if (c.holderLeft >= 0) {
        EXPECT_TRUE(resumed["holders"][0].is_null());
        EXPECT_EQ(resumed["holders"][1]["blockID"], c.holderLeft);
      } else {
        EXPECT_FALSE(resumed["holders"][0].is_null()) << "a new set is dealt";
      }
    }
}

// The drop that empties the holders decides the next set and is saved with
// it: a kill in any frame after it resumes the set the running game deals,
// even where the next launch's generator would deal another.
TEST_F(KilledApp, ResumesTheSetTheRunningGameDealsWhicheverFrameAfterTheLastDropTheKillFallsIn) {
  // The dot completes row 0, so a sweep and the pause before the deal follow.
  const std::string setup = "set isTutorial int 1\nset previousScore int 20\nset previousSlot text " +
                            StoredCells([](int r, int c) { return r == 0 && c > 0; }) + "\nset previousBlocks text " +
                            StoredHolders({{DOT, 4}}) + "\n";
  const std::string drop = "launch Game\nwait 1\ndrag 0 0 0\n";
  std::filesystem::remove_all(folder);
  ASSERT_EQ(Run(setup), 0);
  ASSERT_EQ(Run(drop + "wait 2\ndump\n"), 0) << err.str();
  const Json dealt = Dumps().at(0)["holders"];
  for (int h = 0; h < 3; ++h) ASSERT_FALSE(dealt[h].is_null()) << "holder " << h;

  for (int frames = 0; frames <= 50; ++frames) {
    SCOPED_TRACE(testing::Message() << "killed " << frames << " frames after the drop");
    std::filesystem::remove_all(folder);
    ASSERT_EQ(Run(setup), 0);
    RunAndKill(drop + "frames " + std::to_string(frames) + "\n");

    ASSERT_EQ(Run("launch Game\nwait 1\ndump\n", 4), 0) << err.str();
    Json resumed = Dumps().at(0);
    EXPECT_EQ(resumed["score"], 20 + 1 + 10);
    for (int h = 0; h < 3; ++h) {
      ASSERT_FALSE(resumed["holders"][h].is_null()) << "holder " << h;
      EXPECT_EQ(resumed["holders"][h]["blockID"], dealt[h]["blockID"]) << "holder " << h;
      EXPECT_EQ(resumed["holders"][h]["colorID"], dealt[h]["colorID"]) << "holder " << h;
    }
  }
}
