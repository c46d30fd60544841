/*
 * Checks painted sprites texel by texel, without a renderer. The first test paints each block
 * colour with and without its mark, keeps the difference as a mask, and uses the masks to judge
 * the size, placement and distinctness of the symbols. The second compares whole pictures from
 * PaintSprite with PaintTexel called for each texel, so a shortcut in the former shows up as a
 * mismatch.
 */
#include "platform/sdl/sprite_painter.h"

#include <gtest/gtest.h>

#include "scenes/game_assets.h"
#include "shell/block_colors.h"

namespace {
// Which texels the mark changed, against the same picture without it.
std::vector<bool> MarkMask(const Sprite& plain, Sprite::Mark mark) {
  Sprite marked = plain;
  marked.mark = mark;
  Picture a = PaintSprite(plain), b = PaintSprite(marked);
  std::vector<bool> mask(a.pixels.size());
  for (size_t i = 0; i < mask.size(); ++i) {
    Color32 p = a.pixels[i], q = b.pixels[i];
    // Sums the red, green and blue differences and leaves alpha out; a shift of 20 in each channel
    // gives 60 and does not yet count as marked.
    mask[i] = std::abs(p.r - q.r) + std::abs(p.g - q.g) + std::abs(p.b - q.b) > 60;
  }
  return mask;
}
}  // namespace

TEST(SpritePainter, BlockPatternsGiveEveryColourItsOwnSmallSymbol) {
  Assets assets;
  RegisterGameAssets(assets);
  ShowBlockPatterns(assets, true);
  std::vector<std::vector<bool>> masks;
  for (const std::string& name : BlockColorNames()) {
    const Sprite& picture = *assets.FindSprite(name);
    // A copy, so the sprite held by the assets keeps its mark for the call below.
    Sprite plain = picture;
    plain.mark = Sprite::Mark::None;
    masks.push_back(MarkMask(plain, picture.mark));
    const std::vector<bool>& mask = masks.back();
    int marked = int(std::count(mask.begin(), mask.end(), true));
    int side = int(plain.pixelSize.x);
    // For a side of 96 the picture has 9216 texels, so the count must lie above 230 and below
    // 2304.
    EXPECT_GT(marked, side * side / 40) << name << ": the symbol shows";
    EXPECT_LT(marked, side * side / 4) << name << ": small enough to leave the colour in view";
    // Looks at the first and last rows; the index arithmetic relies on a square picture.
    for (int edge = 0; edge < side; ++edge)
      EXPECT_FALSE(mask[edge] || mask[size_t(side) * (side - 1) + edge]) << name << ": inside the block";
  }
  for (size_t i = 0; i < masks.size(); ++i)
    for (size_t j = i + 1; j < masks.size(); ++j) {
      int differing = 0, either = 0;
      for (size_t k = 0; k < masks[i].size(); ++k) {
        differing += masks[i][k] != masks[j][k];
        either += masks[i][k] || masks[j][k];
      }
      // Texels in just one symbol against texels in at least one: with 300 in either and 200
      // shared, 100 differ, which is not more than 300 / 3 and fails.
      EXPECT_GT(differing, either / 3) << BlockColorNames()[i] << " and " << BlockColorNames()[j] << " look alike";
    }
  ShowBlockPatterns(assets, false);
  ASSERT_NE(assets.FindSprite("Blue"), nullptr);
  EXPECT_EQ(assets.FindSprite("Blue")->mark, Sprite::Mark::None);
}

// Stretchable pictures copy the middle of each row and column instead of
// working it out; every copied texel must be what working it out gives, at
// odd sizes, at the 8 and 1024 clamps, and with a mark over the middle.
TEST(SpritePainter, EveryTexelIsWhatWorkingItOutGives) {
  using S = Sprite::Style;
  using M = Sprite::Mark;
  struct Case {
    S style;
    Vec2 size;
    M mark = M::None;
  };
  const Case cases[] = {
      {S::Panel, {256, 256}},  {S::Panel, {193, 75}},  {S::Panel, {3, 40}},    {S::Panel, {2000, 1500}},
      {S::Button, {256, 96}},  {S::Button, {97, 33}},  {S::Button, {17, 9}},   {S::Button, {1024, 384}},
      {S::Banner, {256, 32}},  {S::Banner, {255, 63}}, {S::Banner, {9, 1100}}, {S::Overlay, {96, 96}},
      {S::Overlay, {31, 201}}, {S::Pill, {128, 64}},   {S::Pill, {9, 97}},     {S::Pill, {1024, 17}},
      {S::Pill, {8, 8}},
      // A mark over the middle, and styles that stretch as a whole.
      {S::Panel, {256, 256}, M::Ring}, {S::Banner, {256, 64}, M::Square}, {S::Block, {96, 96}, M::Cross},
      {S::Ribbon, {512, 112}},
  };
  for (const Case& c : cases) {
    Sprite sprite{"Checked", c.style, {200, 120, 60, 230}, c.size, c.mark};
    Picture picture = PaintSprite(sprite);
    SCOPED_TRACE(testing::Message() << "style " << int(c.style) << ", " << picture.width << " by " << picture.height
                                    << ", mark " << int(c.mark));
    std::vector<std::pair<int, int>> wrong;
    // The bounds come from the painted picture, not from c.size, because clamping can make the two
    // differ.
    for (int y = 0; y < picture.height; ++y)
      for (int x = 0; x < picture.width; ++x)
        if (picture.At(x, y) != PaintTexel(sprite, x, y)) wrong.emplace_back(x, y);
    // The streamed message is evaluated only on failure, so wrong[0] is not read when the list is
    // empty.
    EXPECT_TRUE(wrong.empty()) << wrong.size() << " texels differ, the first at " << wrong[0].first << ", "
                               << wrong[0].second;
  }
}
