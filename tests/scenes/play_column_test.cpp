/*
 * Feeds a table of screen shapes to PlaceColumn and checks the returned scale and gaps against
 * limits worked out again here in pixels.
 */
#include "scenes/play_column.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

TEST(PlayColumn, KeepsTheMarginOverTheAdvertAndSharesTheRestWithTheBoardAsLargeAsItFits) {
  struct Case {
    const char* screen;
    ColumnScreen in;
    bool isFullSize;
  };
  const std::vector<Case> cases{
      {"tall phone 540x1200", {540, 1200, 0, 1200, 42, 0.5f}, true},
      {"the reference 1080x1920", {1080, 1920, 0, 1920, 84, 1}, false},
      {"tablet 768x1024", {768, 1024, 0, 1024, 44.8f, 1024 / 1920.f}, false},
      {"a gesture bar taller than strip and margin", {1080, 2400, 120, 2100, 84, 1}, true},
      {"landscape 1280x720", {1280, 720, 0, 720, 31.5f, 0.375f}, false},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.screen);
    ColumnPlaces places = PlaceColumn(c.in);
    // The column is laid out in its own units; this factor turns its gaps and centres into output
    // pixels.
    float pixels = c.in.pixelsPerUnit * places.scaleFactor;
    // At 540x1200 the smaller side is 540, giving 43.2 pixels. At 1280x720 three quarters of the
    // height, 540, is smaller than the width and gives the same.
    float margin = 0.08f * std::min(c.in.width, 0.75f * c.in.height);
    // Whichever limit is higher on the screen wins. In the gesture bar case the strip and margin
    // would allow 2229.6, but the safe area ends at 2100.
    float lowest = std::min(c.in.height - c.in.bannerHeight - margin, c.in.safeBottom);
    float rotateBottom = c.in.safeTop + (places.RotateCentre() + ColumnPlaces::ROTATE / 2) * pixels;
    EXPECT_EQ(places.scaleFactor == 1, c.isFullSize) << places.scaleFactor;
    // The column ends the gap below its lowest control short of the lowest place it may reach.
    EXPECT_NEAR(rotateBottom + places.gapBelow * pixels, lowest, 0.01f);
    EXPECT_GE(places.gapBelow, ColumnPlaces::MIN_GAP / 2);
    EXPECT_GE(places.gapMiddle, ColumnPlaces::MIN_GAP);
    EXPECT_LE(places.gapMiddle, ColumnPlaces::MAX_MIDDLE_GAP);
    EXPECT_GE(places.gapAbove, places.gapBelow);
    EXPECT_GE(places.gapAbove, ColumnPlaces::CAPTION + 2 * ColumnPlaces::CAPTION_CLEARANCE) << "the tutorial's caption";
  }
}
