/*
 * Draws the app icon for both purposes at two sizes and counts the pixels that differ from the
 * background colour. Those pixels must cover enough of the icon, yet none may fall outside the
 * region that the purpose allows.
 */
#include "scenes/app_icon.h"

#include <gtest/gtest.h>

#include <cmath>

#include "platform/assets.h"
#include "scenes/game_assets.h"

// Whatever is not background must survive the launcher: for a mask, the
// circle of 80% of the width; as drawn, the middle 60%.
TEST(AppIcon, BlocksStayWhereEveryLauncherShowsThem) {
  Assets assets;
  RegisterGameAssets(assets);
  const Color32 background = assets.FindSprite("Background")->color;
  for (IconPurpose purpose : {IconPurpose::Any, IconPurpose::Maskable})
    for (int size : {192, 512}) {
      SCOPED_TRACE(std::to_string(size) + (purpose == IconPurpose::Maskable ? " maskable" : " any"));
      std::vector<Color32> pixels = DrawAppIcon(assets, size, purpose);
      // Must hold before the loops below index the pixels row by row.
      ASSERT_EQ(pixels.size(), size_t(size) * size_t(size));
      EXPECT_EQ(pixels.front(), background) << "the background reaches the corners";
      int drawn = 0, outside = 0;
      for (int y = 0; y < size; ++y)
        for (int x = 0; x < size; ++x) {
          if (pixels[size_t(y) * size_t(size) + size_t(x)] == background) continue;
          ++drawn;
          // Offset of the pixel's centre from the icon's centre. At size 192 the square region
          // reaches 57.6 from the middle: column 153 gives 57.5 and is inside, column 154 gives
          // 58.5 and is outside.
          float dx = x + 0.5f - size / 2.f, dy = y + 0.5f - size / 2.f;
          bool isInside = purpose == IconPurpose::Maskable
                              ? std::hypot(dx, dy) <= 0.4f * size
                              : std::max(std::abs(dx), std::abs(dy)) <= 0.3f * size;
          if (!isInside) ++outside;
        }
      EXPECT_GT(drawn, size * size / 8) << "the blocks are drawn large";
      EXPECT_EQ(outside, 0);
    }
}
