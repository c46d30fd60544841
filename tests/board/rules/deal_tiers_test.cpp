#include <gtest/gtest.h>

#include <optional>

#include "board/rules/block_catalog.h"
#include "board/rules/deal_tiers.h"

namespace {
// The lowest score at which some draw of the deal may pick the template.
std::optional<int> FirstDealtAt(int blockID, int templateCount) {
  for (int score : {0, DealTiers::MIDDLE_SCORE, DealTiers::TOP_SCORE})
    for (int draw = 0; draw < DealTiers::TOP_DRAWS; ++draw)
      if (blockID < TemplateLimit(score, templateCount, draw)) return score;
  return std::nullopt;
}
}  // namespace

// A template added or moved in the catalogue changes which blocks wait for
// which score; this table makes that a decision instead of a side effect.
TEST(DealTiers, EveryTemplateIsFirstDealtAtItsScore) {
  const int firstDealtAt[] = {
      0,   0,   0,   0,   0,    // box2, dot, line2, line3, line4
      0,   0,   0,   0,         // the small Ls
      0,   0,   0,   0,         // the big Ls
      0,   0,   0,   0,         // the four-square Ls
      0,   0,   0,   0,   0,    // Z, S, line2, Z, S
      0,   0,                   // line3, dot
      300, 300, 300, 300,       // line4, both line5s, box3
      500, 500, 500, 500,       // the Ts
  };
  const int count = int(BlockCatalog().size());
  ASSERT_EQ(count, int(std::size(firstDealtAt))) << "a new template must say at which score it is first dealt";
  for (int id = 0; id < count; ++id) EXPECT_EQ(FirstDealtAt(id, count), firstDealtAt[id]) << "template " << id;
}
