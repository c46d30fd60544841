#include "board/test_board.h"

#include "board/board_manager.h"
#include "board/stored_session.h"

namespace {
// Drawn for the largest board; a smaller one takes its top left corner.
constexpr int PATTERN_SIDE = 10;
static_assert(BOARD_SIDE <= PATTERN_SIDE);
constexpr const char* PATTERN[PATTERN_SIDE] = {
    "1101111111", "1001111111", "1111111110", "0110011110", "0111000011",
    "1101101110", "1101001111", "0111101111", "1110101111", "1111101000",
};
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
