#include <gtest/gtest.h>

#include <vector>

#include "app/scenario/rules_game.h"

namespace {
struct Played {
  std::vector<RulesGame> games;
  std::vector<BoardState> boards;
};

Played PlaySeeded(int games) {
  Random random;
  random.Seed(7);
  Played played;
  for (int i = 0; i < games; ++i)
    played.games.push_back(RulesGame::Play(random, [&](const GameState& g) { played.boards.push_back(g.board); }));
  return played;
}
}  // namespace

TEST(RulesGame, EveryMoveClearsWhatItCompletesAndASeedReplaysItsGames) {
  Played first = PlaySeeded(30), again = PlaySeeded(30);
  size_t moves = 0;
  for (const RulesGame& game : first.games) {
    EXPECT_GE(game.moves, 3);  // a first deal always fits on an empty board
    EXPECT_GE(game.score, game.moves);  // a square a point at the least
    moves += size_t(game.moves);
  }
  // The callback must have run once for each counted move, or the board checks below would skip
  // some moves.
  ASSERT_EQ(first.boards.size(), moves);
  for (const BoardState& board : first.boards) EXPECT_FALSE(board.FullLines().Any());
  ASSERT_EQ(again.boards.size(), first.boards.size());
  for (size_t i = 0; i < first.boards.size(); ++i) EXPECT_EQ(again.boards[i].filled, first.boards[i].filled) << i;
}
