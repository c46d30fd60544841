/*
 * Drives single moves through the pointer and checks what the player sees and what is stored: the
 * flight back, the preview, dimming, line points, the score count-up, new sets and the end of the
 * game. Each case starts from an opened game with known dots in the holders, replaces blocks and
 * fills cells as it needs, then drags and advances the driver. Checks made right after a drop
 * cover what happens at once; those after an advance cover sweeps, counting and dealing.
 */
#include <gtest/gtest.h>

#include "board/rules/line_points.h"
#include "game_fixture.h"

namespace {
// Block templates with the shapes the cases need (DOT and BOX3 come with the fixture).
constexpr int LINE2_H = 19;
constexpr int BOX2 = 0;
constexpr int LINE5_H = 25;

// Gives the cells of a row without the skipped columns, ready for Fill. On a 10 by 10 board
// RowExcept(4, {4}) gives nine cells, one short of a full row.
std::vector<std::pair<int, int>> RowExcept(int row, std::vector<int> skipped) {
  std::vector<std::pair<int, int>> cells;
  for (int c = 0; c < BOARD_SIDE; ++c)
    if (std::find(skipped.begin(), skipped.end(), c) == skipped.end()) cells.push_back({row, c});
  return cells;
}

std::vector<std::pair<int, int>> ColumnExcept(int col, std::vector<int> skipped) {
  std::vector<std::pair<int, int>> cells;
  for (int r = 0; r < BOARD_SIDE; ++r)
    if (std::find(skipped.begin(), skipped.end(), r) == skipped.end()) cells.push_back({r, col});
  return cells;
}
}  // namespace

TEST(LinePoints, GrowWithEveryLineOfADirection) {
  struct Case {
    int rows, columns, points;
  };
  // Within a direction the first line is worth 10 and each further one 20, and the two directions
  // are added. Three rows and one column give 10 + 20 + 20 + 10 = 60, the same as two rows and two
  // columns at 30 + 30.
  const Case cases[] = {{0, 0, 0},  {1, 0, 10}, {0, 1, 10}, {1, 1, 20}, {2, 0, 30},
                        {2, 1, 40}, {3, 0, 50}, {3, 1, 60}, {2, 2, 60}, {4, 0, 70}};
  for (const Case& c : cases) EXPECT_EQ(LinePoints(c.rows, c.columns), c.points) << c.rows << "x" << c.columns;
}

class Move : public GameTest {
 protected:
  void SetUp() override {
    OpenGame();
    // Known dots replace the dealt set, so no result depends on the deal. A case that needs other
    // shapes overwrites the holders.
    for (int h = 0; h < 3; ++h) PutBlock(h, DOT, h);
  }
  Image& CellImage(int row, int col) { return *Cell(row, col).gameObject->GetComponent<Image>(); }
  // The highlight is an image on the cell's first child, separate from the cell's own image; an
  // alpha of 0 means it is hidden.
  Image& Overlay(int row, int col) { return *Cell(row, col).gameObject->Child(0)->GetComponent<Image>(); }
};

TEST_F(Move, ReleaseWithoutAPreviewChangesNothingAndFliesBack) {
  ASSERT_NE(HolderBlock(0), nullptr);
  ASSERT_NE(HolderBlock(1), nullptr);
  Vec3 home = HolderBlock(0)->WorldPosition();
  driver->PointerDown(home);
  driver->PointerMove(home + Vec3{0, 0.2f, 0});
  driver->PointerMove({2.7f, -4.5f, 0});  // far off the board
  EXPECT_TRUE(Board().shadow.empty());
  driver->PointerUp({2.7f, -4.5f, 0});
  EXPECT_TRUE(Board().isDragging) << "the flight back still counts as a drag";
  driver->PointerDown(HolderBlock(1)->WorldPosition());
  EXPECT_EQ(Board().dragItem, nullptr) << "no second block during the flight back";
  driver->PointerUp(HolderBlock(1)->WorldPosition());
  // The flight must be over within 0.35 seconds. Only then is the drag flag down and the block
  // back at its old place and scale, with the score and the pick count untouched.
  driver->Advance(0.35);
  EXPECT_FALSE(Board().isDragging);
  ASSERT_NE(HolderBlock(0), nullptr) << "the block that flew back is gone";
  Vec3 back = HolderBlock(0)->WorldPosition();
  EXPECT_NEAR(back.x, home.x, 1e-4);
  EXPECT_NEAR(back.y, home.y, 1e-4);
  EXPECT_EQ(HolderBlock(0)->localScale, Board().holderScale);
  EXPECT_EQ(Board().score, 0);
  EXPECT_EQ(Board().blockPickCount, 3);
  EXPECT_EQ(BoardRows(), std::vector<std::string>(BOARD_SIDE, std::string(BOARD_SIDE, '.')));
}

TEST_F(Move, LiftIsThePaddingPlusAThirdOfTheFingerHeight) {
  SceneObject* block = HolderBlock(0);
  driver->PointerDown(block->WorldPosition());
  for (float fingerY : {-2.f, 3.f}) {
    // At height 3 the lift is 1.5 + 3 / 3 = 2.5. At -2 it stays 1.5, so a finger below zero takes
    // nothing off the padding. Sideways the block stays right on the finger.
    driver->PointerMove({0.5f, fingerY, 0});
    EXPECT_NEAR(block->WorldPosition().y - fingerY, fingerY > 0 ? 2.5f : 1.5f, 1e-3) << fingerY;
    EXPECT_NEAR(block->WorldPosition().x, 0.5f, 1e-3);
  }
  driver->PointerUp({0.5f, 3, 0});
}

TEST_F(Move, RowAndColumnTogetherScoreTwentyAndSweepTheCrossingCell) {
  SKIP_UNLESS_TEN_BY_TEN();
  // The lines are filled in colour 3 and the dot has colour 2, so finding colour 2 along the row
  // proves that it was repainted.
  Fill(RowExcept(4, {4}), 3);
  Fill(ColumnExcept(4, {4}), 3);
  PutBlock(0, DOT, 2);
  ASSERT_TRUE(Drag(0, 4, 4));
  EXPECT_EQ(Board().score, 1) << "the square is scored at once";
  // The sweep has already emptied the first cell of the row.
  for (int c = 1; c < 10; ++c) EXPECT_EQ(CellImage(4, c).sprite, Board().colors[2]) << "row painted in the block's colour";
  driver->Advance(0.6);
  EXPECT_EQ(Board().score, 21);
  EXPECT_EQ(LabelNamed("ScoreAnim").text, "+20");
  EXPECT_EQ(BoardRows(), std::vector<std::string>(BOARD_SIDE, std::string(BOARD_SIDE, '.')));
  EXPECT_EQ(CellImage(4, 4).sprite, Board().blankSprite);
}

TEST_F(Move, PreviewHighlightsLinesTheDropWouldCompleteWhateverTheirColours) {
  SKIP_UNLESS_TEN_BY_TEN();
  Fill(RowExcept(2, {8, 9}), 3);
  Fill(RowExcept(5, {0, 9}), 4);
  PutBlock(0, LINE2_H, 6);
  // The last argument keeps the block held, so only the preview is tested. The bar fills columns 8
  // and 9 of row 2 and completes it, while row 5 still lacks columns 0 and 9. matchPosX lists rows
  // and matchPosY columns.
  ASSERT_TRUE(Drag(0, 2, 8, false));
  BoardManager& board = Board();
  EXPECT_EQ(board.matchPosX, std::vector<int>{2});
  EXPECT_TRUE(board.matchPosY.empty());
  for (int c = 0; c < 10; ++c) {
    EXPECT_EQ(Overlay(2, c).sprite, board.colors[6]);
    EXPECT_EQ(Overlay(2, c).color, Tints::OPAQUE);
    EXPECT_EQ(Overlay(5, c).color.a, 0) << "row 5 still has an empty cell outside the preview";
  }
  EXPECT_EQ(CellImage(2, 8).color, Tints::PREVIEW);
  EXPECT_EQ(CellImage(2, 8).sprite, board.colors[6]);
  // Leaving the board must undo the whole preview: the cell's sprite and tint as well as the row's
  // highlight.
  driver->PointerMove({2.7f, -4.6f, 0});
  EXPECT_EQ(CellImage(2, 8).sprite, board.blankSprite);
  EXPECT_EQ(CellImage(2, 8).color, Tints::OPAQUE);
  EXPECT_EQ(Overlay(2, 0).color.a, 0);
  driver->PointerUp({2.7f, -4.6f, 0});
}

TEST_F(Move, OtherBlocksDimWhileThePreviewTakesTheirOnlyPlace) {
  SKIP_UNLESS_TEN_BY_TEN();
  // Leave a single 2x2 hole at rows 0-1, columns 0-1.
  for (int r = 0; r < 10; ++r) Fill(RowExcept(r, r < 2 ? std::vector<int>{0, 1} : std::vector<int>{9}));
  PutBlock(0, DOT, 1);
  PutBlock(1, BOX2, 2);
  PutBlock(2, BOX3, 3);
  // The dot takes one cell of the hole. The free strip in column 9 is one cell wide, so the 2 by 2
  // box has nowhere else to go until the preview is withdrawn.
  ASSERT_TRUE(Drag(0, 0, 0, false));
  ASSERT_NE(HolderBlock(1), nullptr);
  Image& boxSquare = *HolderBlock(1)->Child(0)->GetComponent<Image>();
  EXPECT_EQ(boxSquare.color, Tints::DIMMED) << "the preview covers the box's only place";
  driver->PointerMove({2.7f, -4.6f, 0});
  EXPECT_EQ(boxSquare.color, Tints::OPAQUE);
  driver->PointerUp({2.7f, -4.6f, 0});
}

TEST_F(Move, SoleRemainingPlacementIsHighlightedButNotTwo) {
  SKIP_UNLESS_TEN_BY_TEN();
  // The bar fits only at columns 0 and 5 of row 0; the free strip in column 9 is too narrow for it
  // and for the boxes. Filling columns 5 and 6 later leaves one place, and only then are its cells
  // highlighted.
  for (int r = 0; r < 10; ++r) Fill(RowExcept(r, r == 0 ? std::vector<int>{0, 1, 5, 6} : std::vector<int>{9}));
  PutBlock(0, LINE2_H, 1);
  PutBlock(1, BOX3, 2);
  PutBlock(2, BOX3, 3);
  Board().CheckBlockOutOfMoves(false, false, false);
  EXPECT_EQ(Board().totalEmptySlots, 2) << "the bar fits in two places";
  EXPECT_EQ(CellImage(0, 0).sprite, Board().blankSprite);
  Fill({{0, 5}, {0, 6}});
  Board().CheckBlockOutOfMoves(false, false, false);
  EXPECT_EQ(Board().totalEmptySlots, 1);
  EXPECT_EQ(CellImage(0, 0).sprite, Board().oneEmptySprite);
  EXPECT_EQ(CellImage(0, 1).sprite, Board().oneEmptySprite);
  ASSERT_NE(HolderBlock(0), nullptr);
  ASSERT_NE(HolderBlock(1), nullptr);
  EXPECT_EQ(HolderBlock(1)->Child(0)->GetComponent<Image>()->color, Tints::DIMMED);
  EXPECT_EQ(HolderBlock(0)->Child(0)->GetComponent<Image>()->color, Tints::OPAQUE);
}

TEST_F(Move, BestScoreIsStoredTheMomentItIsPassed) {
  // The fixture has already opened a game, so the best is stored first and the program relaunched
  // to start a game from it. The box scores 4, which passes 2, and the store is read with no time
  // advanced.
  StoreNow().SetInt("bestScore", 2);
  Relaunch();
  OpenGame();
  for (int h = 0; h < 3; ++h) PutBlock(h, BOX2, h);
  ASSERT_TRUE(Drag(0, 0, 0));
  EXPECT_EQ(Board().score, 4);
  EXPECT_EQ(StoreNow().GetInt("bestScore"), 4);
}

TEST_F(Move, CountUpShowsWholeNumbersAndEndsOnTheScore) {
  SKIP_UNLESS_TEN_BY_TEN();
  PutBlock(0, LINE5_H, 0);
  // The bar scores 5 and completes row 9 for another 10, so the count ends on 15.
  Fill(RowExcept(9, {0, 1, 2, 3, 4}));
  ASSERT_TRUE(Drag(0, 9, 0));
  std::set<std::string> shown;
  for (int i = 0; i < 120; ++i) {
    driver->Step();
    shown.insert(Board().scoreText->text);
  }
  for (const std::string& text : shown) EXPECT_EQ(text.find('.'), std::string::npos) << text;
  EXPECT_EQ(Board().scoreText->text, "15");
  EXPECT_EQ(Board().currentScore, 15.f);
}

// A best being beaten follows the score it shows: it holds until the count
// passes it, then shows the same number, never ahead and never behind.
TEST_F(Move, ABestBeatenMidCountShowsWhatTheScoreShows) {
  SKIP_UNLESS_TEN_BY_TEN();
  StoreNow().SetInt("bestScore", 10);
  Relaunch();
  OpenGame();
  PutBlock(0, LINE5_H, 0);
  Fill(RowExcept(9, {0, 1, 2, 3, 4}));
  ASSERT_TRUE(Drag(0, 9, 0));
  std::set<int> scores;
  for (int i = 0; i < 120; ++i) {
    driver->Step();
    int shown = std::stoi(Board().scoreText->text);
    scores.insert(shown);
    // While the score shows 7 the best stays at 10; when the score shows 12, so does the best.
    EXPECT_EQ(std::stoi(Board().bestScoreText->text), std::max(10, shown)) << "at frame " << i;
  }
  // Jumping from 0 to 5 and then to 15 would give just three values, so more than three proves
  // that numbers between were shown.
  EXPECT_GT(scores.size(), 3u) << "the score counted up";
  EXPECT_EQ(Board().bestScoreText->text, "15");
}

TEST_F(Move, LastBlockOfASetBringsExactlyOneNewSetEvenWhenClearsOverlap) {
  Fill(RowExcept(0, {0}));
  Fill(RowExcept(1, {0}));
  // The first dot completes nothing; the next two complete rows 0 and 1 with no time advanced
  // between them, so the last block is placed while a clear is running.
  ASSERT_TRUE(Drag(0, 5, 5));
  ASSERT_TRUE(Drag(1, 0, 0));
  ASSERT_TRUE(Drag(2, 1, 0));  // the first clear is still sweeping
  EXPECT_EQ(Board().blockPickCount, 0);
  driver->Advance(2);
  int blocks = 0;
  for (int h = 0; h < 3; ++h) blocks += Board().Holder(h)->ChildCount();
  EXPECT_EQ(blocks, 3);
  EXPECT_EQ(Board().blockPickCount, 3);
  // The holders are counted above; the search by tag also finds blocks outside them, such as those
  // of a second set.
  EXPECT_EQ(driver->GetEngine().FindObjectsWithTag("Blocks").size(), 3u);
}

TEST_F(Move, NoFitEndsTheGameAndErasesTheSessionAfterContinue) {
  StoreNow().SetInt("bestScore", 0);
  // Every third diagonal stays empty: no line is ever complete, no 3x3 hole exists.
  for (int r = 0; r < BOARD_SIDE; ++r)
    for (int c = 0; c < BOARD_SIDE; ++c)
      if ((r + c) % 3 != 0) Fill({{r, c}});
  PutBlock(1, BOX3, 1);
  PutBlock(2, BOX3, 2);
  // The dot comes from the fixture's set and fills the free corner. Both boxes are still held, so
  // the holders are not empty and no new set can rescue the game.
  ASSERT_TRUE(Drag(0, 0, 0));  // leaves no place for the boxes
  driver->SendPause(true);
  EXPECT_EQ(StoreNow().GetInt("previousScore"), 0) << "a finished game is not saved";
  BoardManager& board = Board();
  EXPECT_TRUE(board.isGameOver);
  EXPECT_FALSE(board.buttonRotate->interactable);
  ASSERT_NE(HolderBlock(1), nullptr);
  EXPECT_EQ(HolderBlock(1)->Child(0)->GetComponent<Image>()->color, Tints::DIMMED);
  driver->Advance(2.5);  // the out-of-moves slide has settled and the button takes taps
  SceneObject* tap = nullptr;
  driver->GetEngine().ForEachLiveObject([&](SceneObject& o) {
    if (o.Name() == "TapToContinue") tap = &o;
  });
  ASSERT_NE(tap, nullptr);
  ASSERT_TRUE(tap->ActiveInHierarchy());
  driver->PointerDown({0, 0, 0});
  driver->PointerUp({0, 0, 0});
  driver->Advance(3);  // the session is erased once the game-over panel has opened
  EXPECT_TRUE(board.gameOverPanel->ActiveInHierarchy());
  EXPECT_EQ(LabelNamed("FinalScore").text, std::to_string(board.score));
  EXPECT_EQ(LabelNamed("FinalBest").text, std::to_string(board.bestScore));
  // The fallbacks differ from the erased values, so a missing entry would fail here. The best
  // score outlives the erased session.
  EXPECT_EQ(StoreNow().GetInt("previousScore", -1), 0);
  EXPECT_EQ(StoreNow().GetString("previousSlot", "x"), "");
  EXPECT_EQ(StoreNow().GetString("previousBlocks", "x"), "");
  EXPECT_EQ(StoreNow().GetInt("bestScore"), board.score);
}
