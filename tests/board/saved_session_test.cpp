/*
 * Checks that a board session survives being written to the store and read back. The first tests
 * take the text forms alone: the pair list that holds cells and blocks, and the JSON record of one
 * block. The others put keys such as previousScore, previousSlot and previousBlocks into the
 * store, open the game and look at the board and its three holders. Keys have to be set before
 * OpenGame, which is when they are read. Tests of saving change the open board, send a pause or a
 * quit, then read the store or relaunch and open again.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <map>
#include <set>

#include "board/rules/block_catalog.h"
#include "board/rules/block_info.h"
#include "board/rules/pair_list.h"
#include "board/rules/score.h"
#include "game_fixture.h"
#include "scenes/block_templates.h"
#include "services/ad.h"

namespace {
// Sets the two ids and leaves type and totalBlocks at the defaults of BlockInfo, so tests that
// store such a record check the restored block by its ids.
std::string Record(int blockID, int colorID) {
  BlockInfo info;
  info.blockID = blockID;
  info.colorID = colorID;
  return info.ToJson();
}
}  // namespace

TEST(PairList, ReadsTheWrittenFormAndSkipsMalformedPieces) {
  struct Case {
    std::string text;
    std::map<std::string, std::string> expected;
  };
  // An empty piece, a piece without "=" and a piece with two of them are dropped whole, while
  // their neighbours are kept. Whitespace around the whole text is ignored. An empty key or value
  // still counts as an entry, and of two entries with the same key the later one wins.
  const Case cases[] = {
      {"", {}},
      {"   \t\n ", {}},
      {"1-2=3||4-5", {{"1-2", "3"}}},
      {"1-2=3=4|5-6=1", {{"5-6", "1"}}},
      {"  0-0=2|0-1=2|4-9=0  ", {{"0-0", "2"}, {"0-1", "2"}, {"4-9", "0"}}},
      {"=|a=", {{"", ""}, {"a", ""}}},
      {"a=1|a=2", {{"a", "2"}}},
  };
  for (const Case& c : cases) EXPECT_EQ(BoardManager::StringToDictionary(c.text), c.expected) << "'" << c.text << "'";
}

TEST(PairList, WritesEntriesInOrderWithoutOuterSeparators) {
  EXPECT_EQ(BoardManager::DictionaryToString({}), "");
  EXPECT_EQ(BoardManager::DictionaryToString({{"0-0", "2"}, {"0-1", "2"}, {"4-9", "0"}}), "0-0=2|0-1=2|4-9=0");
}

TEST(BlockInfoRecord, WritesMembersInOrderAndReadsThemBack) {
  BlockInfo info{{"box", "2"}, 4, 3, 0};
  // The record is stored as a value inside the pair list, where "|" ends an entry and a second "="
  // voids it. This exact text contains neither, so it passes through the list unharmed.
  EXPECT_EQ(info.ToJson(), R"({"type":["box","2"],"totalBlocks":4,"colorID":3,"blockID":0})");
  auto back = BlockInfo::FromJson(info.ToJson());
  ASSERT_TRUE(back);
  EXPECT_EQ(back->type, info.type);
  EXPECT_EQ(back->colorID, 3);
  // Text that is not JSON, an array, a colorID given as a string and a missing colorID each yield
  // no record at all, rather than one with gaps the caller would have to notice.
  for (const char* bad : {"", "not json", "[1,2]", R"({"colorID":"3","blockID":1})", R"({"blockID":1})"})
    EXPECT_FALSE(BlockInfo::FromJson(bad)) << bad;
}

namespace {
// A game resumed at a score, with an empty board and no stored blocks, so
// that the first thing it does is deal a fresh set for that score.
class DealAtScore : public GameTest {
 protected:
  // The templates dealt into the three holders; -1 for one left empty.
  std::vector<int> DealtAt(int score, uint64_t seed) {
    StoreNow().SetInt("previousScore", score);
    // One test calls this many times on the same store. Blocks left there from an earlier call
    // would be resumed, and no set would be dealt.
    StoreNow().DeleteKey("previousBlocks");
    StoreNow().SetInt("gamePlayed", 1);  // the rate dialog, which holds a deal back, is not due
    // Opening the game deals the set, so the seed must be in place first. Two calls with the same
    // seed then differ only in the score.
    driver->Seed(seed);
    OpenGame();
    std::vector<int> dealt;
    for (int h = 0; h < 3; ++h) dealt.push_back(Dealt(h) ? Dealt(h)->blockID : -1);
    return dealt;
  }
};
}  // namespace

// The templates first dealt at 300 open there, those at 500 there, where the
// five-way draw begins: a deal on an edge matches, seed for seed, a deal well
// inside the tier it opens, and the tiers below never reach those templates.
TEST_F(DealAtScore, TheTiersChangeExactlyAt300And500) {
  // The scores fall into three tiers: 299 alone, then 300 and 499, then 500, 501 and 9000. Within
  // a tier the same seed must deal the same three templates.
  const int scores[] = {299, 300, 499, 500, 501, 9000};
  std::map<int, int> highest;  // the highest first score dealt at each score
  for (uint64_t seed = 1; seed <= 20; ++seed) {
    SCOPED_TRACE("seed " + std::to_string(seed));
    std::map<int, std::vector<int>> dealt;
    for (int score : scores) {
      dealt[score] = DealtAt(score, seed);
      EXPECT_EQ(std::count(dealt[score].begin(), dealt[score].end(), -1), 0) << "at " << score;
      for (int id : dealt[score]) highest[score] = std::max(highest[score], BlockCatalog()[size_t(id)].firstScore);
    }
    EXPECT_EQ(dealt[300], dealt[499]);
    EXPECT_EQ(dealt[500], dealt[501]);
    EXPECT_EQ(dealt[500], dealt[9000]);
  }
  // Twenty seeds of three blocks give 60 templates per score. Equality says two things: no
  // template of a later tier was dealt, and at least one of the tier just opened was.
  EXPECT_EQ(highest[299], 0);
  EXPECT_EQ(highest[300], 300);
  EXPECT_EQ(highest[499], 300);
  EXPECT_EQ(highest[500], 500);
}

class SavedGame : public GameTest {};

TEST_F(SavedGame, FreshStoreOpensOnAnEmptyBoardWithThreeBlocks) {
  SKIP_UNLESS_TEN_BY_TEN();
  OpenGame();
  BoardManager& board = Board();
  ASSERT_EQ(board.board->ChildCount(), 100);
  EXPECT_EQ(board.board->Child(0)->Name(), "Slot_0_0");
  // Slots are stored row by row, so child 37 is row 3, column 7 (3 * 10 + 7). That sum holds only
  // for a side of ten.
  EXPECT_EQ(board.board->Child(37)->Name(), "Slot_3_7");
  EXPECT_EQ(BoardRows(), std::vector<std::string>(BOARD_SIDE, std::string(BOARD_SIDE, '.')));
  for (int h = 0; h < 3; ++h) {
    ASSERT_NE(Dealt(h), nullptr) << "holder " << h;
    EXPECT_EQ(BlockCatalog()[size_t(Dealt(h)->blockID)].firstScore, 0) << "a fresh game deals the first tier";
    EXPECT_EQ(HolderBlock(h)->localScale, board.holderScale);
  }
  EXPECT_EQ(board.blockPickCount, 3);
  EXPECT_EQ(board.scoreText->text, "0");
  EXPECT_EQ(board.bestScoreText->text, "0");
  EXPECT_EQ(board.textTotalRotate->text, "3");
  // The default of -1 tells a missing key from a stored 3: opening the game must have written the
  // count.
  EXPECT_EQ(StoreNow().GetInt("_rewardAmount", -1), 3);
}

TEST_F(SavedGame, StoredSessionIsRestoredCellByCellAndBlockByBlock) {
  SKIP_UNLESS_TEN_BY_TEN();
  StoreNow().SetInt("previousScore", 120);
  StoreNow().SetInt("bestScore", 400);
  // Each entry is row-column=colour. The cell 12-1 lies off the board and is dropped without
  // disturbing the three before it.
  StoreNow().SetString("previousSlot", "0-0=2|3-7=5|9-9=0|12-1=3");
  // Holder 1 has no entry. It must stay empty and not be given a fresh block, which is why
  // blockPickCount is 2 below.
  StoreNow().SetString("previousBlocks", "0=" + Record(27, 4) + "|2=" + Record(5, 1));
  OpenGame();
  BoardManager& board = Board();
  std::vector<std::string> expected(10, "..........");
  expected[0][0] = '2', expected[3][7] = '5', expected[9][9] = '0';
  EXPECT_EQ(BoardRows(), expected);
  EXPECT_EQ(Cell(3, 7).gameObject->GetComponent<Image>()->sprite, board.colors[5]);
  ASSERT_NE(Dealt(0), nullptr);
  EXPECT_EQ(Dealt(0)->blockID, 27);
  EXPECT_EQ(Dealt(0)->colorID, 4);
  EXPECT_EQ(HolderBlock(0)->Child(0)->GetComponent<Image>()->sprite, board.colors[4]);
  EXPECT_EQ(HolderBlock(1), nullptr);
  ASSERT_NE(Dealt(2), nullptr);
  EXPECT_EQ(Dealt(2)->blockID, 5);
  EXPECT_EQ(board.blockPickCount, 2);
  EXPECT_EQ(board.scoreText->text, "120");
  EXPECT_EQ(board.bestScoreText->text, "400");
}

TEST_F(SavedGame, StoredScoreOfZeroDropsTheStoredBoardAndBlocks) {
  StoreNow().SetInt("previousScore", 0);
  StoreNow().SetString("previousSlot", "0-0=2|5-5=1");
  StoreNow().SetString("previousBlocks", "1=" + Record(27, 4));
  OpenGame();
  EXPECT_EQ(BoardRows(), std::vector<std::string>(BOARD_SIDE, std::string(BOARD_SIDE, '.')));
  // The stored list holds one block, so a count of 3 shows that it was not resumed.
  EXPECT_EQ(Board().blockPickCount, 3) << "a fresh random set instead of the stored block";
  for (int h = 0; h < 3; ++h) {
    ASSERT_NE(Dealt(h), nullptr) << "holder " << h;
    EXPECT_EQ(BlockCatalog()[size_t(Dealt(h)->blockID)].firstScore, 0) << "a fresh game deals the first tier";
  }
}

TEST_F(SavedGame, UnusableStoredEntriesAreSkippedWithAWarning) {
  SKIP_UNLESS_TEN_BY_TEN();
  StoreNow().SetInt("previousScore", 50);
  // Only 0-3=6 is usable. The others are a letter, a colour one too high, a negative one, an empty
  // value and a number with a leading space. Colour 6 is accepted and 7 is not, which pins the
  // upper edge.
  StoreNow().SetString("previousSlot", "0-0=x|0-1=7|0-2=-1|0-3=6|0-4=|0-5= 2");
  // The first entry is no record at all. The other two parse, but name a template (99) and a
  // colour (12) that are refused.
  StoreNow().SetString("previousBlocks", "0=garbage|1=" + Record(99, 1) + "|2=" + Record(3, 12));
  OpenGame();
  EXPECT_EQ(BoardRows()[0], "...6......");
  EXPECT_TRUE(driver->GetLog().Contains("Skipping the stored cell 0-0"));
  EXPECT_TRUE(driver->GetLog().Contains("Skipping the stored block of holder 1"));
  // Nothing usable was stored for the holders, so a fresh set is dealt.
  EXPECT_EQ(Board().blockPickCount, 3);
  for (int h = 0; h < 3; ++h) EXPECT_NE(Dealt(h), nullptr);
}

TEST_F(SavedGame, SavingNeedsAScoreAndAGameThatHasNotEnded) {
  OpenGame();
  driver->SendPause(true);
  EXPECT_FALSE(StoreNow().HasKey("previousScore")) << "a game with score 0 is never saved";
  // Reopening with a stored 12 gives the game a score without playing, so the score no longer
  // stands in the way of a save.
  StoreNow().SetInt("previousScore", 12);
  OpenGame();
  Fill({{4, 4}}, 3);
  // The flag is switched by hand on one unchanged board, so it is the only difference between the
  // two pauses that follow.
  Board().isGameOver = true;
  driver->SendPause(true);
  EXPECT_EQ(StoreNow().GetString("previousSlot"), "") << "an ended game is never saved";
  Board().isGameOver = false;
  driver->SendPause(true);
  EXPECT_EQ(StoreNow().GetString("previousSlot"), "4-4=3");
  EXPECT_EQ(StoreNow().GetInt("previousScore"), 12);
}

TEST_F(SavedGame, ABlockOnItsWayIsSavedInItsHolder) {
  for (bool isFlyingBack : {false, true}) {
    SCOPED_TRACE(isFlyingBack ? "flying back to its holder" : "held by the finger");
    FreshInstall();
    StoreNow().SetInt("previousScore", 9);
    OpenGame();
    PutBlock(1, BOX3, 4);
    // Dropped with its corner on (3, 3), the box would cover rows and columns 3 to 5. The filled
    // (4, 4) in its middle makes the board refuse it.
    Fill({{4, 4}});
    Finger finger(*driver);
    ASSERT_TRUE(finger.Drag(1, 3, 3, false));
    ASSERT_TRUE(Board().isDragging);
    if (isFlyingBack) {
      finger.Release();  // the box does not fit over the filled cell
      // One frame is enough to start the flight but not to finish it, so the pause arrives while
      // the holder is empty.
      driver->Step();
      ASSERT_EQ(HolderBlock(1), nullptr) << "still on its way";
    }
    driver->SendPause(true);
    Relaunch();
    OpenGame();
    DealtBlock* kept = Dealt(1);
    // A lost block shows up as -1 in the failure message instead of a null pointer being followed,
    // and the second pass of the loop still runs.
    EXPECT_EQ(kept ? kept->blockID : -1, BOX3);
    EXPECT_EQ(kept ? kept->colorID : -1, 4);
  }
}

// What a process killed now would leave: the committed store, read through a
// connection of its own.
int BestScoreOnDisk(const std::filesystem::path& dataFolder) {
  Log log;
  Store onDisk(dataFolder / "store.sqlite3", log);
  return onDisk.GetInt("bestScore", -1);
}

TEST_F(SavedGame, ANewBestScoreIsOnDiskByTheEndOfItsFrameOrTheQuitOrPauseThatFollows) {
  StoreNow().SetInt("bestScore", 3);
  OpenGame();
  PutBlock(0, BOX3, 1);
  ASSERT_TRUE(Drag(0, 0, 0));  // nine squares beat the stored three
  ASSERT_EQ(Board().bestScore, 9);
  EXPECT_EQ(BestScoreOnDisk(dataFolder), 9) << "a kill right after the drop's frame";

  // A raise the frame has not flushed yet, followed at once by the app leaving.
  Board().AddScore(1);
  driver->SendQuit();
  EXPECT_EQ(BestScoreOnDisk(dataFolder), 10) << "quit";
  Board().AddScore(1);
  driver->SendPause(true);
  EXPECT_EQ(BestScoreOnDisk(dataFolder), 11) << "pause";
}

TEST_F(SavedGame, OverlappingClearsAreOnDiskAsTheirSweepsWillLeaveTheBoard) {
  SKIP_UNLESS_TEN_BY_TEN();
  StoreNow().SetInt("previousScore", 20);
  OpenGame();
  // Row 0 lacks only column 0 and row 9 only column 9, so each of the two dots completes one row.
  // The box in holder 2 is never dropped.
  Fill({{0, 1}, {0, 2}, {0, 3}, {0, 4}, {0, 5}, {0, 6}, {0, 7}, {0, 8}, {0, 9}});
  Fill({{9, 0}, {9, 1}, {9, 2}, {9, 3}, {9, 4}, {9, 5}, {9, 6}, {9, 7}, {9, 8}});
  PutBlock(0, DOT);
  PutBlock(1, DOT);
  PutBlock(2, BOX3);
  Log log;
  // A new connection is opened at each of the three moments, so only committed data is seen. The
  // score started at 20 in the store, and reading 42 there proves that the empty previousSlot
  // comes from a real save.
  auto expectOnDisk = [&](const char* when) {
    SCOPED_TRACE(when);
    Store onDisk(dataFolder / "store.sqlite3", log);
    EXPECT_EQ(onDisk.GetString("previousSlot"), "") << "both rows are saved as swept";
    // Each drop earns 1 for its square and 10 for its row: 20 + 2 * 11 = 42. The whole sum is due
    // from the second drop's frame on, before either sweep has ended.
    EXPECT_EQ(onDisk.GetInt("previousScore"), 20 + 2 * (1 + 10));
  };
  ASSERT_TRUE(Drag(0, 0, 0));
  ASSERT_TRUE(Drag(1, 9, 9));  // while row 0 still sweeps
  expectOnDisk("the frame of the second drop");
  driver->Advance(0.35);  // row 0 has settled, row 9 is half empty
  expectOnDisk("row 9 half swept");
  driver->Advance(1);
  expectOnDisk("both settled");
}

TEST_F(SavedGame, AStoredScoreOutsideTheSaneRangeIsNotResumed) {
  // One value lies below the range, one just past its top, and one only 647 short of the largest
  // 32-bit int, where further points could overflow.
  for (int stored : {-5, MAX_SCORE + 1, 2147483000}) {
    SCOPED_TRACE(stored);
    FreshInstall();
    StoreNow().SetInt("previousScore", stored);
    StoreNow().SetInt("bestScore", stored);
    StoreNow().SetString("previousSlot", "0-0=2");
    OpenGame();
    EXPECT_EQ(Board().score, 0);
    EXPECT_EQ(Board().bestScore, 0);
    EXPECT_FALSE(Board().IsCellFilled(0, 0));
    EXPECT_TRUE(driver->GetLog().Contains("The stored previousScore " + std::to_string(stored) + " is outside"));
  }
}

TEST_F(SavedGame, PointsStopAtTheHighestScoreAndItIsStillSaved) {
  StoreNow().SetInt("previousScore", MAX_SCORE - 2);
  StoreNow().SetInt("bestScore", MAX_SCORE - 2);
  OpenGame();
  // Nine squares on top of MAX_SCORE - 2 would make MAX_SCORE + 7. A stored score above MAX_SCORE
  // is not resumed, so without the stop this game would be lost at the next launch.
  PutBlock(0, BOX3);
  ASSERT_TRUE(Drag(0, 4, 4));
  driver->Advance(1);
  EXPECT_EQ(Board().score, MAX_SCORE);
  EXPECT_EQ(StoreNow().GetInt("bestScore"), MAX_SCORE);
  driver->SendPause(true);
  EXPECT_EQ(StoreNow().GetInt("previousScore"), MAX_SCORE);
  EXPECT_EQ(Board().scoreText->text, std::to_string(MAX_SCORE));
}

TEST_F(SavedGame, SavedGameResumesOnTheNextLaunch) {
  SKIP_UNLESS_TEN_BY_TEN();
  StoreNow().SetInt("previousScore", 33);
  OpenGame();
  Fill({{2, 3}, {2, 4}, {9, 0}}, 5);
  std::vector<int> dealt;
  for (int h = 0; h < 3; ++h) {
    ASSERT_NE(Dealt(h), nullptr) << "holder " << h;
    // No blocks were stored, so this set was drawn at random. Its ids are noted before the quit to
    // compare with what the next launch shows.
    dealt.push_back(Dealt(h)->blockID);
  }
  driver->SendQuit();
  std::vector<std::string> before = BoardRows();
  EXPECT_EQ(StoreNow().GetString("previousSlot"), "2-3=5|2-4=5|9-0=5");
  Relaunch();
  OpenGame();
  EXPECT_EQ(BoardRows(), before);
  EXPECT_EQ(Board().score, 33);
  for (int h = 0; h < 3; ++h) {
    ASSERT_NE(Dealt(h), nullptr) << "holder " << h;
    EXPECT_EQ(Dealt(h)->blockID, dealt[h]);
  }
}

TEST_F(SavedGame, EveryTemplateShowsTheCellsItsShapeCovers) {
  OpenGame();
  BoardManager& board = Board();
  for (SceneObject* blockTemplate : board.blocks) {
    auto* handler = blockTemplate->GetComponent<DealtBlock>();
    // Every template fits with its anchor on (2, 2), whatever the board's side.
    std::vector<Slot*> covered = board.IsEmpty(2, 2, &handler->type, handler->totalBlocks, false);
    ASSERT_FALSE(covered.empty()) << blockTemplate->Name();
    std::set<std::pair<int, int>> expected, shown;
    // Both sets hold (row, column) offsets from the anchor, so they can be compared although one
    // comes from board slots and the other from positions in the template.
    for (Slot* slot : covered) expected.insert({slot->posX - 2, slot->posY - 2});
    Vec3 anchor = blockTemplate->Child(0)->localPosition;
    for (auto& child : blockTemplate->Children()) {
      // The button is a child of the template too, but it is not a square of the shape.
      if (child->Name() == "RotateButton") continue;
      Vec3 offset = child->localPosition - anchor;
      // Rows count downwards while y grows upwards, hence the minus. A square one pitch right of
      // the anchor and two below it gives (2, 1). Rounding absorbs float error in the positions.
      shown.insert({int(std::lround(-offset.y / CELL_PITCH)), int(std::lround(offset.x / CELL_PITCH))});
    }
    EXPECT_EQ(shown, expected) << blockTemplate->Name();
  }
}

TEST_F(SavedGame, RotationCountStartsAtThreeAndSurvivesAReopen) {
  OpenGame();
  Ad& ad = *Ad::Instance();
  EXPECT_EQ(ad.GetRewardAmount(), 3);
  ad.DeductRewardAmount();
  ad.AddRewardAmount(5);
  EXPECT_EQ(ad.GetRewardAmount(), 7);
  // Adding 0 still gives two rotations. The count runs 3, then 2 after the deduction, 7 after
  // adding five, and 9 here.
  ad.AddRewardAmount(0);
  EXPECT_EQ(StoreNow().GetInt("_rewardAmount"), 9);
  Board().Restart();
  driver->Step();
  EXPECT_EQ(Ad::Instance(), &ad) << "the first Ad stays the one in use";
  EXPECT_EQ(Board().textTotalRotate->text, "9");
  Relaunch();
  OpenGame();
  EXPECT_EQ(Board().textTotalRotate->text, "9");
}

TEST_F(SavedGame, APauseMidSweepSavesTheBoardAsTheSweepLeavesIt) {
  SKIP_UNLESS_TEN_BY_TEN();
  // The best of 25 lies between the score after the drop (21) and the score after the sweep (31).
  // The saved best is therefore right only if the ten points still to come are counted in.
  StoreNow().SetInt("bestScore", 25);
  StoreNow().SetInt("previousScore", 20);
  OpenGame();
  Fill({{5, 0}, {5, 1}, {5, 2}, {5, 3}, {5, 4}, {5, 5}, {5, 6}, {5, 7}, {5, 8}}, 2);
  // This cell lies outside the swept row and must come back, which shows that the save removes the
  // row and not the whole board.
  Fill({{0, 0}}, 3);
  PutBlock(0, DOT);
  ASSERT_TRUE(Drag(0, 5, 9));
  driver->Advance(0.2);  // row 5 is half swept and its ten points not yet scored
  // If the two ends of the row differ, the sweep has begun and not ended. Were they equal, the
  // pause would miss the moment this test is about.
  ASSERT_NE(Board().IsCellFilled(5, 0), Board().IsCellFilled(5, 9)) << "the sweep should be under way";
  driver->SendPause(true);

  // The app is killed in the background: the next launch finds the swept board.
  Relaunch();
  OpenGame();
  EXPECT_EQ(Board().score, 20 + 1 + 10);
  EXPECT_EQ(Board().bestScore, 31);
  for (int col = 0; col < BOARD_SIDE; ++col) EXPECT_FALSE(Board().IsCellFilled(5, col)) << "column " << col;
  EXPECT_TRUE(Board().IsCellFilled(0, 0));
}
