/*
 * Checks that a seed and the drops made fix every set a game deals, also across a save and resume.
 * Play makes moves by a fixed rule, so two games can differ only through what they are dealt, and
 * it records the holders after every move for comparison. The last test pins the draws themselves
 * to the standard library's generator.
 */
#include <gtest/gtest.h>

#include <random>
#include <vector>

#include "board/rules/deal_tiers.h"
#include "board/rules/game_state.h"

namespace {
constexpr int COLORS = 7;
using Set = std::array<HeldBlock, GameState::HOLDERS>;

// Makes the first move that fits, holders and anchors in order, `moves` times
// or until none fits; the sets in the holders after every move, the first one
// before them.
std::vector<Set> Play(GameState& game, int moves) {
  // Entry i holds the holders after i moves, so a game of n moves gives n + 1 entries.
  std::vector<Set> seen{game.holders};
  for (int made = 0; made < moves; ++made) {
    bool isMoved = false;
    for (int h = 0; h < GameState::HOLDERS && !isMoved; ++h)
      for (int anchor = 0; anchor < BOARD_CELLS && !isMoved; ++anchor)
        if (game.CanMove(h, anchor)) isMoved = game.Move(h, anchor).isPlaced;
    if (!isMoved) break;
    seen.push_back(game.holders);
  }
  return seen;
}

int SetsDealt(const std::vector<Set>& seen) {
  int sets = 1;
  for (size_t i = 1; i < seen.size(); ++i) sets += seen[i] != seen[i - 1] && seen[i][0] != HeldBlock{} ? 1 : 0;
  return sets;
}
}  // namespace

TEST(SeededBoard, TheSameSeedDealsTheSameSetsAfterTheSameDropsAndAnotherSeedOthers) {
  GameState first = GameState::OnSeededBoard(20821, COLORS), again = GameState::OnSeededBoard(20821, COLORS);
  std::vector<Set> sets = Play(first, 40);
  ASSERT_GE(SetsDealt(sets), 5) << "the game lasts a few sets";
  EXPECT_EQ(Play(again, 40), sets);
  // The seeds on either side are included, so neighbouring numbers must not lead to the same game.
  for (uint64_t other : {20822, 20820, 1}) {
    GameState game = GameState::OnSeededBoard(other, COLORS);
    EXPECT_NE(Play(game, 40), sets) << "seed " << other;
  }
}

TEST(SeededBoard, AResumedGameDealsOnAsItWouldHave) {
  GameState whole = GameState::OnSeededBoard(77, COLORS);
  std::vector<Set> sets = Play(whole, 30);
  // A set lasts three drops, so 3 stops just after a new set was dealt, while the other stops fall
  // inside a set.
  for (int stop : {1, 2, 3, 7, 13}) {
    SCOPED_TRACE(stop);
    GameState played = GameState::OnSeededBoard(77, COLORS);
    std::vector<Set> before = Play(played, stop);
    std::vector<std::string> skipped;
    GameState resumed = GameState::Decode(played.Encode(), COLORS, skipped);
    ASSERT_TRUE(skipped.empty());
    // The test has to put the seed back by hand after Decode and before any move, because later
    // deals depend on it.
    resumed.boardSeed = 77;
    std::vector<Set> after = Play(resumed, 30 - stop);
    // The resumed list begins with the holders that ended the first part, so that entry is left
    // out. Stopping at 7 gives 8 entries plus 23 of the other 24, the 31 of an unbroken 30 moves.
    before.insert(before.end(), after.begin() + 1, after.end());
    EXPECT_EQ(before, sets);
  }
}

#ifdef __GLIBCXX__
// A seed deals here as the engine's generator draws: a normal game plays as it did.
TEST(SeededBoard, DrawsAsThisStandardLibraryDrawsForTheSameGenerator) {
  // The standard leaves the distribution's algorithm to the library, hence the guard around this
  // test. The order of draws matters too: for every holder the colour comes first and then the
  // template, and swapping them would change every seeded game.
  for (uint64_t seed = 1; seed <= 300; ++seed) {
    GameState game = GameState::New(seed, COLORS);
    std::mt19937_64 same(seed);
    // One list serves all three holders, because at score 0 the draw number makes no difference to
    // what may be dealt.
    std::vector<int> dealable = DealableTemplates(game.Templates().Shapes(), 0, 0);
    for (const HeldBlock& held : game.holders) {
      ASSERT_EQ(held.colorID, std::uniform_int_distribution<int>(0, COLORS - 1)(same)) << seed;
      int pick = std::uniform_int_distribution<int>(0, int(dealable.size()) - 1)(same);
      ASSERT_EQ(held.blockID, dealable[size_t(pick)]) << seed;
    }
  }
}
#endif
