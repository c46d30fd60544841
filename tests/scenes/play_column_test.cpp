/*
 * Checks the layout arithmetic on plain numbers, with no scene or engine. A ColumnScreen goes into
 * PlaceColumn, which answers with centres and sizes in canvas units; Placed turns these into pixel
 * rectangles, and the tests compare them with the safe area, the banner and one another. The first
 * two tests share one table of screens. The last feeds PlaceWords directly and stays in the room's
 * own units. Vertical positions grow downwards throughout.
 */
#include "scenes/play_column.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

namespace {
using Places = ColumnPlaces;

// A rectangle in screen pixels.
struct Box {
  float left, top, right, bottom;
  // Counts as overlap only when the boxes cut more than EDGE into each other on both axes, so
  // touching edges and rounding pass. A box ending at 100 and one starting at 99.6 are apart, as
  // 99.6 is not below 99.5.
  bool Overlaps(const Box& o) const {
    constexpr float EDGE = 0.5f;
    return left < o.right - EDGE && o.left < right - EDGE && top < o.bottom - EDGE && o.top < bottom - EDGE;
  }
};

// A screen as the game's canvas sees it: matched by its width when narrower
// than 9:16, by its height when wider.
// A fingertip is 44 pixels on a screen of a page's 160 dots per inch.
ColumnScreen Screen(float width, float height, bool isCaptionRoom = false, float touchPixels = 44) {
  // Compares the proportions by cross-multiplying. 844x390 is wider than 9:16 and gets 390 / 1920
  // = 0.203 pixels per unit; 540x960 is exactly 9:16, where both branches give 0.5.
  float ppu = width * 1920 > height * 1080 ? height / 1920 : width / 1080;
  // The safe area is the whole screen here, and the banner is 84 canvas units high. Screens with a
  // notch spell out their fields in the table instead.
  return {width, height, 0, 0, width, height, 84 * ppu, ppu, isCaptionRoom, touchPixels};
}

// Holds references, so the screen and the places must outlive it; the boxes it returns are copies.
struct Placed {
  const ColumnScreen& screen;
  const ColumnPlaces& places;
  Box At(Vec2 centre, Vec2 size) const {
    float ppu = screen.pixelsPerUnit * places.scaleFactor;
    // Places count from the middle of the safe area's width and down from its top. With the safe
    // area starting at 120 and one pixel per unit, a centre at 100 lands on pixel 220.
    float x = (screen.safeLeft + screen.safeRight) / 2 + centre.x * ppu, y = screen.safeTop + centre.y * ppu;
    return {x - size.x * ppu / 2, y - size.y * ppu / 2, x + size.x * ppu / 2, y + size.y * ppu / 2};
  }
  // The labels' sizes are written out here, so a label that changes size needs its numbers changed
  // too. The first test finds "pause" and "rotate" by these names.
  std::vector<std::pair<std::string, Box>> Pieces() const {
    std::vector<std::pair<std::string, Box>> pieces{
        {"board", At(places.board, {Places::BOARD, Places::BOARD})},
        {"pause", At(places.pause, {places.pauseSize, places.pauseSize})},
        {"score", At(places.score, {440, 168})},
        {"best caption", At(places.bestCaption, {240, 48})},
        {"best score", At(places.bestScore, {240, 68})},
        {"rotate", At(places.rotate, {places.rotateSize, places.rotateSize})}};
    for (int i = 0; i < 3; ++i)
      pieces.push_back({"holder " + std::to_string(i), At(places.holders[i], {Places::HOLDER, Places::HOLDER})});
    return pieces;
  }
};

struct ScreenCase {
  const char* name;
  ColumnScreen screen;
  // The expected answer, not an input: PlaceColumn has to work it out from the screen.
  bool isLying;
};

const std::vector<ScreenCase>& Screens() {
  // A fingertip grows with the density: 44 pixels at 160 dots per inch become 44 * 420 / 160 =
  // 115.5 at 420.
  static const std::vector<ScreenCase> screens{
      {"16:9 phone 540x960", Screen(540, 960), false},
      {"16:9 phone 1080x1920 at 420 dpi", Screen(1080, 1920, false, 115.5f), false},
      {"16:9 phone in the tutorial", Screen(1080, 1920, true), false},
      {"tall phone 540x1200", Screen(540, 1200), false},
      {"small phone 320x568", Screen(320, 568), false},
      {"small phone 320x568 at twice the pixels", Screen(640, 1136, false, 88), false},
      {"tablet 768x1024", Screen(768, 1024), false},
      {"tablet 1536x2048 in the tutorial", Screen(1536, 2048, true), false},
      {"a notch above, a gesture bar below", {1080, 2400, 0, 120, 1080, 2100, 84, 1, false, 115.5f}, false},
      {"lying phone 844x390", Screen(844, 390), true},
      {"lying phone in the tutorial", Screen(844, 390, true), true},
      {"lying phone with a notch at its side", {2532, 1170, 141, 0, 2391, 1107, 51, 1170 / 1920.f, false, 132}, true},
      {"a small window at a dense screen's 420 dpi", Screen(1280, 720, false, 115.5f), true},
      {"lying tablet 2048x1536", Screen(2048, 1536), true},
      {"desktop 1920x1080", Screen(1920, 1080), true},
  };
  return screens;
}

TEST(PlayColumn, EveryPieceIsOnTheScreenApartClearOfTheAdvertsMarginAndTheButtonsTakeAFingertip) {
  for (const ScreenCase& c : Screens()) {
    SCOPED_TRACE(c.name);
    const ColumnScreen& s = c.screen;
    ColumnPlaces places = PlaceColumn(s);
    EXPECT_EQ(places.isLying, c.isLying);
    // Whichever limit is higher up wins: the banner's upper edge less the margin, or the end of
    // the safe area. With the gesture bar, pieces must end by 2100 although the banner only starts
    // at 2400 - 84 = 2316.
    float lowest = std::min(s.height - s.bannerHeight - Places::Margin(s.width, s.height), s.safeBottom);
    std::vector<std::pair<std::string, Box>> pieces = Placed{s, places}.Pieces();
    for (const char* control : {"pause", "rotate"}) {
      auto it = std::find_if(pieces.begin(), pieces.end(), [&](const auto& piece) { return piece.first == control; });
      EXPECT_GE(it->second.right - it->second.left, s.touchPixels - 0.01f) << control << " under a fingertip";
    }
    auto onScreen = [&](const std::string& name, const Box& b) {
      EXPECT_TRUE(b.left >= s.safeLeft - 0.5f && b.right <= s.safeRight + 0.5f && b.top >= s.safeTop - 0.5f &&
                  b.bottom <= lowest + 0.5f)
          << name << " at " << b.left << "," << b.top << " to " << b.right << "," << b.bottom;
    };
    for (size_t i = 0; i < pieces.size(); ++i) {
      const auto& [name, b] = pieces[i];
      onScreen(name, b);
      // Starting after i tests each pair once and never a box against itself.
      for (size_t j = i + 1; j < pieces.size(); ++j)
        EXPECT_FALSE(b.Overlaps(pieces[j].second)) << name << " overlaps " << pieces[j].first;
    }
    // The video badge stands on the rotate button, past its edge.
    float badgeScale = places.rotateSize / Places::ROTATE;
    // The badge's offset and size are given for a button of ROTATE units, so both scale with the
    // button. It is held to the screen's limits but not to the overlap check, since it lies on the
    // button by design.
    onScreen("rotate badge", Placed{s, places}.At(places.rotate + Places::ROTATE_BADGE * badgeScale,
                                                  Places::ROTATE_BADGE_SIZE * badgeScale));
  }
}

TEST(PlayColumn, TheWordsHaveARoomOffTheBoardAndTheCaptionOnlyTakesRoomInTheTutorial) {
  for (const ScreenCase& c : Screens()) {
    SCOPED_TRACE(c.name);
    ColumnPlaces places = PlaceColumn(c.screen);
    Placed placed{c.screen, places};
    Box board = placed.At(places.board, {Places::BOARD, Places::BOARD});
    Box words = placed.At(places.words.centre, places.words.size);
    EXPECT_FALSE(words.Overlaps(board));
    for (const auto& [name, box] : placed.Pieces()) EXPECT_FALSE(words.Overlaps(box)) << name;
    // Measured in canvas units before scaling, not in pixels.
    EXPECT_GE(places.words.size.y, 100) << "room for words a player can read";
    // The caption's place is compared only on screens that asked for room for it.
    if (c.screen.isCaptionRoom) {
      Box caption = placed.At(places.caption, {1000, Places::CAPTION});
      for (const auto& [name, box] : placed.Pieces()) EXPECT_FALSE(caption.Overlaps(box)) << name;
    }
  }
  // Out of the tutorial the board of a 16:9 phone takes nearly its whole width.
  for (float width : {540.f, 720.f, 1080.f}) {
    ColumnScreen screen = Screen(width, width * 16 / 9);
    ColumnPlaces places = PlaceColumn(screen);
    // At width 540 the 960 units make 960 * 0.5 = 480 pixels, or 0.889 of the width. That is just
    // above the limit, so the scale factor may hardly fall below 0.99.
    float cells = 960 * screen.pixelsPerUnit * places.scaleFactor;
    EXPECT_GE(cells, 0.88f * width) << width;
  }
}

TEST(PlayColumn, TheBannerAndThePointsShareTheirRoomAsLargeAsItAllows) {
  struct Case {
    const char* name;
    ColumnRoom room;
    float scale;
  };
  // The first room is short of height, 120 / 184 = 0.652, and the second of width, 445 / 640 =
  // 0.695. The third has more than is needed, and the scale stops at 1.
  const std::vector<Case> cases{
      {"a wide low gap", {{0, 300}, {990, 120}}, 120 / 184.f},
      {"a tall side panel", {{-700, 700}, {445, 530}}, 445 / 640.f},
      {"room to spare", {{0, 400}, {990, 600}}, 1},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    WordPlaces words = PlaceWords(c.room);
    EXPECT_NEAR(words.scale, c.scale, 1e-4f);
    auto box = [&](Vec2 centre, Vec2 size) {
      return Box{centre.x - size.x * words.scale / 2, centre.y - size.y * words.scale / 2,
                 centre.x + size.x * words.scale / 2, centre.y + size.y * words.scale / 2};
    };
    Box banner = box(words.banner, WordPlaces::BANNER);
    // The label's whole rise.
    Box points = box(words.points, WordPlaces::POINTS);
    // Only the upper edge moves, so the box covers the label's path from its start to its highest
    // point.
    points.top -= WordPlaces::RISE * words.scale;
    Box room{c.room.Left(), c.room.Top(), c.room.Right(), c.room.Bottom()};
    for (const Box& b : {banner, points})
      EXPECT_TRUE(b.left >= room.left - 0.01f && b.right <= room.right + 0.01f && b.top >= room.top - 0.01f &&
                  b.bottom <= room.bottom + 0.01f);
    EXPECT_FALSE(banner.Overlaps(points));
  }
}
}  // namespace
