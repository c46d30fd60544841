/*
 * Plays GameState through moves, refusals, deals, quarter turns and the stored session, and checks
 * the whole state that each step leaves behind. Most tests set the board, holders and score by
 * hand through Drawn, so no deal comes before the step under test; the deal tests seed the
 * generator instead. Encode serves both as a subject and as a snapshot for proving that nothing
 * changed. Tests whose coordinates assume ten rows and ten columns start with the skip macro and
 * do not run on another board size.
 */
#include "board/rules/game_state.h"

#include <gtest/gtest.h>

#include "board/rules/block_info.h"
#include "board_side.h"

namespace {
constexpr int COLORS = 7;
// These are positions in the block catalogue, so moving a template there breaks these tests.
// Templates 3 and 22 are quarter turns of one another, which the turn test relies on.
constexpr int DOT = 1, LINE3_ACROSS = 3, LINE3_DOWN = 22, BOX3 = 27;

// A game on a drawn board ("#" filled in colour 2, "." empty) with the held blocks.
GameState Drawn(const std::vector<std::string>& rows, std::array<HeldBlock, 3> holders, int score = 0) {
  // The constructor leaves the holders empty and deals nothing. Rows may be short or left out:
  // {"..#"} fills just the cell at row 0, column 2.
  GameState game(COLORS);
  for (int r = 0; r < int(rows.size()); ++r)
    for (int c = 0; c < int(rows[r].size()); ++c)
      if (rows[r][c] == '#') game.SetCell(r, c, true, 2);
  // Assigned directly, so holders the caller leaves out stay empty and no random number is drawn.
  game.holders = holders;
  game.score = score;
  return game;
}

// Cells are numbered row by row, so on a board ten wide At(5, 5) is 55 and At(0, 4) is 4.
int At(int row, int col) { return row * BOARD_SIDE + col; }
}  // namespace

// Every square placed scores one point and every finished line ten. In the last case the bar
// covers columns 4 to 6 of row 0, which finishes that row and column 4: 3 + 20 points on top of 40
// gives 63. The cell shared by the row and the column does not lower the line points.
TEST(GameState, AMoveFillsItsCellsClearsWhatItCompletesAndScoresBoth) {
  SKIP_UNLESS_TEN_BY_TEN();
  struct Case {
    const char* name;
    std::vector<std::string> rows;
    int anchorRow, anchorCol;
    int squarePoints, linePoints;
    int rowsCleared, columnsCleared;
  };
  const Case cases[] = {
      {"nothing completed", {}, 5, 5, 3, 0, 0, 0},
      {"a row", {"####...###"}, 0, 4, 3, 10, 1, 0},
      // The bar's three cells finish row 0 and the column through its anchor.
      {"a row and a column", {"####...###", "....#", "....#", "....#", "....#", "....#", "....#", "....#", "....#",
                              "....#"}, 0, 4, 3, 20, 1, 1},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    // A score of 40 at the start shows that points are added and not assigned. The dot in the
    // second holder keeps this move from emptying the holders, which would deal a new set and
    // upset the checks on them.
    GameState game = Drawn(c.rows, {HeldBlock{LINE3_ACROSS, 4}, HeldBlock{DOT, 1}}, 40);
    // Move changes the board in place, so the filled cells have to be copied first.
    CellMask before = game.board.filled;
    MoveResult move = game.Move(0, At(c.anchorRow, c.anchorCol));
    ASSERT_TRUE(move.isPlaced);
    EXPECT_EQ(move.cells, CellMask::Of(c.anchorRow, c.anchorCol) | CellMask::Of(c.anchorRow, c.anchorCol + 1) |
                              CellMask::Of(c.anchorRow, c.anchorCol + 2));
    EXPECT_EQ(move.squarePoints, c.squarePoints);
    EXPECT_EQ(move.linePoints, c.linePoints);
    EXPECT_EQ(move.cleared.RowCount(), c.rowsCleared);
    EXPECT_EQ(move.cleared.ColumnCount(), c.columnsCleared);
    EXPECT_EQ(game.score, 40 + c.squarePoints + c.linePoints);
    // Cleared lines are taken out after the block has been put down, so the block's own cells go
    // with them. In both clearing cases this leaves the board empty.
    EXPECT_EQ(game.board.filled, (before | move.cells).Without(move.cleared.Cells()));
    EXPECT_EQ(game.holders[0], HeldBlock{});
    EXPECT_EQ(game.holders[1], (HeldBlock{DOT, 1})) << "the other holders keep their blocks";
    EXPECT_FALSE(move.isSetSpent);
    // A cleared cell no longer shows the block, so the colour is looked at only when nothing was
    // completed.
    if (!move.cleared.Any()) {
      EXPECT_EQ(game.cellColors[At(c.anchorRow, c.anchorCol)], 4);
    }
  }
}

// CanMove and Move must agree on every refusal. The bar at (0, 0) would cover the filled cell in
// column 2, and at (4, 8) it would need columns 8 to 10. BOARD_CELLS is one past the last anchor,
// as 3 is one past the last holder.
TEST(GameState, ARefusedMoveChangesNothing) {
  SKIP_UNLESS_TEN_BY_TEN();
  struct Case {
    const char* name;
    int holder, anchor;
  };
  const Case cases[] = {
      {"an empty holder", 2, At(5, 5)},
      {"a holder past the last", 3, At(5, 5)},
      {"over a filled cell", 0, At(0, 0)},
      {"off the board's right edge", 0, At(4, 8)},
      {"an anchor past the board", 1, BOARD_CELLS},
      {"a closed anchor", 1, At(7, 7)},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    GameState game = Drawn({"..#"}, {HeldBlock{LINE3_ACROSS, 4}, HeldBlock{DOT, 1}}, 12);
    // The closed cell is not filled, yet it must refuse a block just the same; the dot is used
    // because it would fit on any open empty cell.
    game.board.closed = CellMask::Of(7, 7);
    // The stored form carries the score, the coloured cells and the holders, so one comparison
    // covers all three.
    SavedSession before = game.Encode();
    EXPECT_FALSE(game.CanMove(c.holder, c.anchor));
    EXPECT_FALSE(game.Move(c.holder, c.anchor).isPlaced);
    EXPECT_EQ(game.Encode(), before);
  }
}

// The set is decided by the drop that empties the holders, so a game saved
// with that drop holds the set the running game goes on with.
TEST(GameState, TheDropThatEmptiesTheHoldersDealsTheNextSetFromTheGamesOwnDraws) {
  GameState game = GameState::New(5, COLORS);
  for (const HeldBlock& held : game.holders) EXPECT_FALSE(held.IsEmpty());
  EXPECT_EQ(game.holders, GameState::New(5, COLORS).holders) << "a seed deals alike";
  // With one block left, the next drop empties the holders and must deal.
  game.holders = {HeldBlock{DOT, 3}, {}, {}};
  // The copy takes the generator's state along, so its own Deal draws the same numbers as the deal
  // inside Move.
  GameState expected = game;
  // The dot's point is counted before the deal, and the deal reads the score to choose its
  // templates. The copy therefore needs the score 1 before Deal is called.
  expected.score = 1;
  expected.Deal();

  MoveResult move = game.Move(0, At(0, 0));
  ASSERT_TRUE(move.isPlaced);
  EXPECT_TRUE(move.isSetSpent);
  EXPECT_EQ(game.holders, expected.holders);
  SavedSession saved = game.Encode();
  std::vector<std::string> skipped;
  EXPECT_EQ(GameState::Decode(saved, COLORS, skipped).holders, game.holders);
  EXPECT_TRUE(skipped.empty());

  // With dealing turned off, the same last drop is still placed but leaves the holders empty.
  GameState prepared = Drawn({}, {HeldBlock{DOT, 3}});
  prepared.isDealingOnItsOwn = false;
  EXPECT_TRUE(prepared.Move(0, At(0, 0)).isPlaced);
  EXPECT_TRUE(prepared.AreHoldersEmpty()) << "a prepared board waits for its next set";
}

// 0 and 299 are the two ends of the range below the first waiting tier. The last eight templates
// of the catalogue wait for 300 or 500, so with 32 templates the dealt IDs must stay below 24.
TEST(GameState, TheDealKeepsToTheTemplatesTheScoreAllows) {
  for (int score : {0, 299}) {
    GameState game(COLORS);
    game.score = score;
    for (uint64_t seed = 1; seed <= 40; ++seed) {
      // Seeding before every deal makes a failure repeatable from the seed in its message alone.
      game.random.seed(seed);
      game.Deal();
      for (const HeldBlock& held : game.holders) {
        EXPECT_LT(held.blockID, game.Templates().Count() - 8) << "score " << score << ", seed " << seed;
        EXPECT_GE(held.colorID, 0);
        EXPECT_LT(held.colorID, COLORS);
      }
    }
  }
  GameState colourless(0);
  colourless.Deal();
  EXPECT_TRUE(colourless.AreHoldersEmpty()) << "nothing to paint a block with: nothing is dealt";
}

// IDs 5 to 8 form one group, so 5 turns to 6 and 8 goes back to 5. Group members need not be
// neighbours: the two dots are 1 and 23. A template alone in its group turns into itself, and Turn
// still reports success.
TEST(GameState, AQuarterTurnGoesToTheNextOfTheGroupAndKeepsTheColour) {
  struct Case {
    int from, to;
  };
  // A group in blockID order, the last back to the first; a template alone stays.
  const Case cases[] = {{5, 6}, {8, 5}, {1, 23}, {23, 1}, {LINE3_ACROSS, LINE3_DOWN}, {LINE3_DOWN, LINE3_ACROSS},
                        {0, 0}, {BOX3, BOX3}, {31, 28}};
  for (const Case& c : cases) {
    GameState game(COLORS);
    game.holders[1] = {c.from, 6};
    ASSERT_TRUE(game.Turn(1));
    EXPECT_EQ(game.holders[1], (HeldBlock{c.to, 6})) << "from " << c.from;
  }
  // An empty holder and an index past the last are both refused, and neither puts a block in a
  // holder.
  GameState empty(COLORS);
  EXPECT_FALSE(empty.Turn(0));
  EXPECT_FALSE(empty.Turn(3));
  EXPECT_TRUE(empty.AreHoldersEmpty());
}

// On the checkerboard every empty cell has filled cells above, below and beside it, so nothing
// larger than one square fits. The dot fits at (0, 0); it sits in the last holder behind an empty
// one, so the search has to go past the gap.
TEST(GameState, OutOfMovesOnlyWhenNoHeldBlockFitsAnywhere) {
  SKIP_UNLESS_TEN_BY_TEN();
  std::vector<std::string> checkerboard;
  for (int r = 0; r < BOARD_SIDE; ++r) {
    std::string row;
    for (int c = 0; c < BOARD_SIDE; ++c) row += (r + c) % 2 ? '#' : '.';
    checkerboard.push_back(row);
  }
  EXPECT_TRUE(Drawn(checkerboard, {HeldBlock{BOX3, 0}, HeldBlock{LINE3_ACROSS, 0}}).IsOutOfMoves());
  EXPECT_FALSE(Drawn(checkerboard, {HeldBlock{BOX3, 0}, {}, HeldBlock{DOT, 0}}).IsOutOfMoves());
  EXPECT_FALSE(Drawn(checkerboard, {}).IsOutOfMoves()) << "no block held is no end";
}

// The stored session exactly as the game has always written it, so that a
// game saved by an earlier build resumes.
TEST(GameState, TheSessionReadsAndWritesTheStoredTexts) {
  SKIP_UNLESS_TEN_BY_TEN();
  // A cell reads row-column=colour, so 3-7=5 is colour 5 at row 3, column 7. Holders are stored by
  // their index, and index 1, which is missing here, comes back empty.
  const SavedSession stored{
      120, "0-0=2|3-7=5|9-9=0",
      R"(0={"type":["box","3"],"totalBlocks":9,"colorID":4,"blockID":27}|2={"type":["l","bottom-right","2","1"],"totalBlocks":3,"colorID":1,"blockID":5})"};
  std::vector<std::string> skipped;
  GameState game = GameState::Decode(stored, COLORS, skipped);
  EXPECT_TRUE(skipped.empty());
  EXPECT_EQ(game.score, 120);
  EXPECT_EQ(game.board.filled, CellMask::Of(0, 0) | CellMask::Of(3, 7) | CellMask::Of(9, 9));
  EXPECT_EQ(game.cellColors[At(3, 7)], 5);
  EXPECT_EQ(game.holders, (std::array<HeldBlock, 3>{HeldBlock{BOX3, 4}, {}, HeldBlock{5, 1}}));
  // The comparison is on the exact text, so the order of cells and record members and the absence
  // of spaces are part of the format.
  EXPECT_EQ(game.Encode(), stored);
  EXPECT_TRUE(HoldsSavedGame(stored));
  EXPECT_FALSE(HoldsSavedGame(SavedSession{}));
  // A score of zero means no saved game, even with cells and holders present.
  EXPECT_FALSE(HoldsSavedGame(SavedSession{0, "0-0=2", stored.holders}));
}

TEST(GameState, UnusableStoredEntriesArePassedOverAndToldOf) {
  SKIP_UNLESS_TEN_BY_TEN();
  // The type and the square count are filler; the template and the colour are what the cases vary.
  auto record = [](int blockID, int colorID) { return BlockInfo{{"x"}, 0, colorID, blockID}.ToJson(); };
  // With seven colours the valid numbers are 0 to 6, so 6 at 0-3 is kept while 7 and -1 are not.
  // Row 12 lies off the ten-row board, 99 is past the last template, and colour 12 does not exist.
  // The good entry at the end shows that reading goes on after a bad one.
  const SavedSession stored{50, "0-0=x|0-1=7|0-2=-1|0-3=6|0-4=|0-5= 2|12-1=3|0-6=2",
                            "0=garbage|1=" + record(99, 1) + "|2=" + record(3, 12)};
  std::vector<std::string> skipped;
  GameState game = GameState::Decode(stored, COLORS, skipped);
  EXPECT_EQ(game.board.filled, CellMask::Of(0, 3) | CellMask::Of(0, 6));
  EXPECT_EQ(skipped.size(), 5u + 3u);
  EXPECT_EQ(skipped.front(), "Skipping the stored cell 0-0 with the colour 'x'");
  EXPECT_TRUE(game.AreHoldersEmpty());

  std::vector<std::string> none;
  // The cell and the block are both valid here, so the score of zero alone makes Decode drop them.
  GameState dropped = GameState::Decode({0, "0-0=2", "1=" + record(BOX3, 4)}, COLORS, none);
  EXPECT_EQ(dropped.board.filled, CellMask{}) << "no score, no game";
  EXPECT_TRUE(dropped.AreHoldersEmpty());
}

// Members may come in any order, and unknown ones are skipped with whatever they nest. Refused are
// a fractional colour, an ID too large for an int, a missing closing brace, text after the record
// and a string cut off after its backslash.
TEST(BlockInfoRecord, ReadsRecordsWithSpacesAndExtraMembersAndRefusesOthers) {
  auto back = BlockInfo::FromJson(R"( { "blockID" : 5, "extra": {"a": [1, 2.5, null]}, "type": ["l", 3],
                                        "colorID": 2 } )");
  ASSERT_TRUE(back);
  EXPECT_EQ(back->blockID, 5);
  EXPECT_EQ(back->colorID, 2);
  // The number 3 is not a text, so it reads as an empty entry instead of spoiling the record, and
  // the entries keep their positions.
  EXPECT_EQ(back->type, (std::vector<std::string>{"l", ""}));
  for (const char* bad : {R"({"colorID":2.5,"blockID":1})", R"({"colorID":1,"blockID":99999999999})",
                          R"({"colorID":1,"blockID":1)", R"({"colorID":1,"blockID":1} x)", R"({"colorID":"\)"})
    EXPECT_FALSE(BlockInfo::FromJson(bad)) << bad;
}
