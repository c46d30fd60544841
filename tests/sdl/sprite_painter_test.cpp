#include "platform/sdl/sprite_painter.h"

#include <gtest/gtest.h>

#include "scenes/game_assets.h"

namespace {
// Which texels the mark changed, against the same picture without it.
std::vector<bool> MarkMask(const Sprite& plain, Sprite::Mark mark) {
  Sprite marked = plain;
  marked.mark = mark;
  Picture a = PaintSprite(plain), b = PaintSprite(marked);
  std::vector<bool> mask(a.pixels.size());
  for (size_t i = 0; i < mask.size(); ++i) {
    Color32 p = a.pixels[i], q = b.pixels[i];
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
    Sprite plain = picture;
    plain.mark = Sprite::Mark::None;
    masks.push_back(MarkMask(plain, picture.mark));
    const std::vector<bool>& mask = masks.back();
    int marked = int(std::count(mask.begin(), mask.end(), true));
    int side = int(plain.pixelSize.x);
    EXPECT_GT(marked, side * side / 40) << name << ": the symbol shows";
    EXPECT_LT(marked, side * side / 4) << name << ": small enough to leave the colour in view";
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
      EXPECT_GT(differing, either / 3) << BlockColorNames()[i] << " and " << BlockColorNames()[j] << " look alike";
    }
  ShowBlockPatterns(assets, false);
  ASSERT_NE(assets.FindSprite("Blue"), nullptr);
  EXPECT_EQ(assets.FindSprite("Blue")->mark, Sprite::Mark::None);
}
