/*
 * Runs FitWindow over a table of screens and checks that the window it returns has the expected
 * size, lies wholly inside the usable area and shares its centre to within one unit.
 */
#include "platform/screen_fit.h"

#include <gtest/gtest.h>

#include <vector>

TEST(FitWindow, TheWindowOpensWhollyInsideTheUsableAreaAndCentredOnIt) {
  struct Case {
    const char* name;
    SafeArea usable;
    int width = 0, height = 0;  // asked for; 0: chosen
    float expectedWidth, expectedHeight;
  };
  // A chosen size takes nine tenths of the tighter side at 9:16: under the task bar 1040 gives 936
  // high and 526.5, cut to 526, wide. An asked-for size may fill the side: 1080 * 1040 / 1920 =
  // 585.
  const std::vector<Case> cases{
      // The height alone would make it 607 wide.
      {"a narrow portrait screen", {0, 0, 540, 1200}, 0, 0, 486, 864},
      {"a landscape screen under a task bar", {0, 0, 1920, 1040}, 0, 0, 526, 936},
      {"a second display to the right", {1920, 28, 1280, 1996}, 0, 0, 1010, 1796},
      {"a size that fits is kept", {0, 0, 1920, 1040}, 540, 960, 540, 960},
      {"a size larger than the screen shrinks in proportion", {0, 0, 1920, 1040}, 1080, 1920, 585, 1040},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    SafeArea window = FitWindow(c.usable, c.width, c.height);
    EXPECT_EQ(window.width, c.expectedWidth);
    EXPECT_EQ(window.height, c.expectedHeight);
    EXPECT_GE(window.x, c.usable.x);
    EXPECT_GE(window.y, c.usable.y);
    EXPECT_LE(window.x + window.width, c.usable.x + c.usable.width);
    EXPECT_LE(window.y + window.height, c.usable.y + c.usable.height);
    EXPECT_NEAR(window.x + window.width / 2, c.usable.x + c.usable.width / 2, 1);
    EXPECT_NEAR(window.y + window.height / 2, c.usable.y + c.usable.height / 2, 1);
  }
}
