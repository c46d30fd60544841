/*
 * Builds a fixed position with random colours and stores it as the normal game's saved session,
 * replacing what was kept there. The board on screen is not touched, so this shows only if it runs
 * before the session is read.
 */
#include "board/test_board.h"

#include "board/board_manager.h"
#include "board/stored_session.h"

namespace {
// Drawn for the largest board; a smaller one takes its top left corner.
constexpr int PATTERN_SIDE = 11;
// A larger board would make CreateTestBoard read past the pattern's rows.
static_assert(BOARD_SIDE <= PATTERN_SIDE);
constexpr const char* PATTERN[PATTERN_SIDE] = {
    "11011111111", "10011111110", "11111111101", "01100111101", "01110000111", "11011011100",
    "11010011111", "01111011110", "11101011111", "11111010000", "10110111010",
};
// -1 fails the Has check, so the outer holders keep their GameState defaults.
constexpr int HOLDER_PATTERN[3] = {-1, 15, -1};
}  // namespace

void TestBoard::CreateTestBoard() {
  if (!isTestBoard) return;
  Engine& engine = Engine::Current();
  engine.GetLog().Warning("TEST BOARD");
  BoardManager& board = *gameObject->GetComponent<BoardManager>();
  int colorCount = int(board.colors.size());
  GameState game(colorCount);
  for (int posX = 0; posX < BOARD_SIDE; ++posX)
    for (int posY = 0; posY < BOARD_SIDE; ++posY)
      if (PATTERN[posX][posY] == '1') game.SetCell(posX, posY, true, engine.GetRandom().Range(0, colorCount));
  for (int i = 0; i < 3; ++i) {
    int templateIndex = HOLDER_PATTERN[i];
    if (!game.Templates().Has(templateIndex)) continue;
    game.holders[i] = {templateIndex, engine.GetRandom().Range(0, colorCount)};
  }
  game.score = 100;
  WriteSavedSession(engine.GetStore(), game.Encode());
}
