#include "board/rules/deal_tiers.h"

#include <gtest/gtest.h>

#include <optional>

#include "board/rules/block_catalog.h"

namespace {
// The lowest score at which some draw of the deal may pick the template.
std::optional<int> FirstDealtAt(const std::vector<BlockShape>& shapes, int blockID) {
  for (int score = 0; score <= DealTiers::TOP_SCORE + 1; ++score)
    for (int draw = 0; draw < DealTiers::TOP_DRAWS; ++draw)
      for (int id : DealableTemplates(shapes, score, draw))
        if (id == blockID) return score;
  return std::nullopt;
}

std::vector<BlockShape> WithFirstScores(const std::vector<int>& firstScores) {
  std::vector<BlockShape> shapes;
  for (int firstScore : firstScores) shapes.push_back({{"line", "horizontal"}, 1, "dot", firstScore});
  return shapes;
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
  const std::vector<BlockShape>& catalog = BlockCatalog();
  ASSERT_EQ(catalog.size(), std::size(firstDealtAt)) << "a new template must say at which score it is first dealt";
  for (size_t id = 0; id < catalog.size(); ++id) {
    EXPECT_EQ(catalog[id].firstScore, firstDealtAt[id]) << "template " << id;
    EXPECT_EQ(FirstDealtAt(catalog, int(id)), firstDealtAt[id]) << "template " << id;
  }
}

// Which templates a deal takes follows each one's own score, wherever it
// stands in the list; the top tier's draws 3 and 4 hold back the upper tiers.
TEST(DealTiers, ADealTakesTheTemplatesItsScoreHasReached) {
  struct Case {
    std::vector<int> firstScores;
    int score, draw;
    std::vector<int> expected;
  };
  const std::vector<int> mixed{0, 500, 0, 300, 400};
  const Case cases[] = {
      {mixed, 0, 0, {0, 2}},          {mixed, 299, 4, {0, 2}},
      {mixed, 300, 0, {0, 2, 3}},     {mixed, 400, 0, {0, 2, 3, 4}},
      {mixed, 499, 3, {0, 2, 3, 4}},  {mixed, 500, 0, {0, 1, 2, 3, 4}},
      {mixed, 500, 2, {0, 1, 2, 3, 4}}, {mixed, 500, 3, {0, 2}},
      {mixed, 9000, 4, {0, 2, 3, 4}}, {{300, 500}, 100, 0, {0}},  // nothing reached: the first still deals
      {{}, 100, 0, {}},
  };
  for (const Case& c : cases)
    EXPECT_EQ(DealableTemplates(WithFirstScores(c.firstScores), c.score, c.draw), c.expected)
        << c.score << "/" << c.draw;
}

// Appending a template that waits leaves every other where it was.
TEST(DealTiers, AnAppendedTemplateMovesNoOther) {
  std::vector<BlockShape> shapes = BlockCatalog();
  shapes.push_back({{"box", "2"}, 4, "box2", DealTiers::MIDDLE_SCORE});
  for (size_t id = 0; id + 1 < shapes.size(); ++id)
    EXPECT_EQ(FirstDealtAt(shapes, int(id)), shapes[id].firstScore) << "template " << id;
  EXPECT_EQ(FirstDealtAt(shapes, int(shapes.size()) - 1), DealTiers::MIDDLE_SCORE);
}
