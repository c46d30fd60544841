#pragma once
#include <algorithm>
#include <array>
#include <cstdint>
#include <vector>

#include "platform/component.h"
#include "platform/math.h"

class CanvasScaler;
class ScorePopup;

// A rectangle of the layout: its centre, x from the safe area's centre and y
// down from its top, and its size, in interface units.
struct ColumnRoom {
  Vec2 centre;
  Vec2 size;
  float Left() const { return centre.x - size.x / 2; }
  float Right() const { return centre.x + size.x / 2; }
  float Top() const { return centre.y - size.y / 2; }
  float Bottom() const { return centre.y + size.y / 2; }
};

// The screen in pixels from its top left: its size, the safe area's edges,
// the advert strip's height, the interface's pixels per unit before any
// scaleFactor, whether the tutorial's caption needs its room above the
// board, and the smallest side a control may have.
struct ColumnScreen {
  float width = 1080, height = 1920;
  float safeLeft = 0, safeTop = 0, safeRight = 1080, safeBottom = 1920;
  float bannerHeight = 84;
  float pixelsPerUnit = 1;
  bool isCaptionRoom = false;
  float touchPixels = 0;
};

// Where the game screen's pieces go on a screen. Upright, a column: the top
// bar, the board, and a tray of the holders with the rotate button at their
// side. Lying, the board takes the height between a panel of the pause button
// and the scores on its left and one of the holders and the rotate button on
// its right. Whichever shows the larger board wins. Under it all a margin of
// MARGIN_SHARE of the screen's width stays above the advert strip, so that a
// tap meant for the lowest control never lands on the advert (a screen wider
// than 3:4 counts as 3:4). The clear's words and the toasts get a room of
// their own, off the board: the gap above it upright, the left panel under the
// scores lying. The interface is scaled by scaleFactor so that it all fits.
struct ColumnPlaces {
  static constexpr float TOP_BAR = 250;  // the pause button and the scores
  static constexpr float BOARD = 990;    // the board's frame
  static constexpr float HOLDER = 270, HOLDER_PITCH = 290;
  static constexpr float PAUSE = 120;                    // as made; both grow to a fingertip's size
  static constexpr float ROTATE = 150, ROTATE_GAP = 25;  // the rotate button, beside the last holder
  // The video badge on the rotate button, from its centre, as made: its right
  // end stands past the button's edge, and the screen must hold it too.
  static constexpr Vec2 ROTATE_BADGE{48, -38}, ROTATE_BADGE_SIZE{118, 58};
  static constexpr float ROTATE_REACH = ROTATE_BADGE.x + ROTATE_BADGE_SIZE.x / 2 - ROTATE / 2;
  static constexpr float SIDE_GAP = 40;
  static constexpr float MIN_GAP = 20;
  static constexpr float CAPTION = 100;  // the tutorial's caption, above the board
  static constexpr float CAPTION_CLEARANCE = 8;
  static constexpr float MAX_MIDDLE_GAP = 64;
  static constexpr float MARGIN_SHARE = 0.08f;
  static constexpr float WIDEST_SHARE = 0.75f;  // width over height
  // In pixels, for a screen of that many pixels.
  static float Margin(float width, float height) { return MARGIN_SHARE * std::min(width, WIDEST_SHARE * height); }

  bool isLying = false;
  float scaleFactor = 1;
  float pauseSize = PAUSE, rotateSize = ROTATE;  // grown where the scale leaves them under a fingertip
  float gapAbove = 0, gapMiddle = 0, gapBelow = 0;  // upright: above the board, under it, under the tray
  Vec2 board, pause, score, bestCaption, bestScore, rotate, caption;  // centres
  std::array<Vec2, 3> holders;
  ColumnRoom words;  // the clear's banner and points, and the toasts
  float BoardTop() const { return board.y - BOARD / 2; }
};
ColumnPlaces PlaceColumn(const ColumnScreen& screen);

// Where the clear's banner and its "+N" label go in the room for words, each
// at its own scale: one above the other in a tall room, side by side in a
// wide one, whichever lets them be larger, and never larger than made.
struct WordPlaces {
  static constexpr Vec2 BANNER{640, 160};
  static constexpr Vec2 POINTS{400, 100};
  static constexpr Vec2 RIBBON{600, 120};  // the new-best ribbon's
  static constexpr float RISE = 40;  // the label's rise as it fades
  static constexpr float CLEARANCE = 12;
  Vec2 banner, points;  // centres, as ColumnRoom's
  float scale = 1;
};
WordPlaces PlaceWords(const ColumnRoom& room);

// Lays the game screen out by PlaceColumn whenever the screen changes or the
// tutorial's caption comes or goes, and keeps the round buttons large enough
// for a fingertip. Runs on the interface root, after its fitter and before
// anything that reads the final scale.
class PlayColumn : public ComponentOf<PlayColumn> {
 public:
  CanvasScaler* scaler = nullptr;      // non-owning; on the same object
  std::vector<SceneObject*> board;     // non-owning; centred on the board
  SceneObject* tray = nullptr;         // non-owning; the holders are its children
  std::vector<SceneObject*> rotate;    // non-owning; centred on the rotate button, the button first
  SceneObject* pause = nullptr;        // non-owning
  SceneObject* score = nullptr;        // non-owning
  SceneObject* bestCaption = nullptr;  // non-owning
  SceneObject* bestScore = nullptr;    // non-owning
  SceneObject* bannerBackdrop = nullptr;  // non-owning; under the advert strip
  SceneObject* matchPlace = nullptr;      // non-owning; the match banner's parent
  SceneObject* pointsPlace = nullptr;     // non-owning; the "+N" label's parent
  SceneObject* captionPlace = nullptr;    // non-owning; the tutorial caption's parent, and the new-best ribbon's
  ScorePopup* points = nullptr;           // non-owning; the "+N" label
  float bannerHeight = 84;                // the advert strip's, in units before any scaleFactor

  void Awake() override { LayOut(); }
  void Update() override;
  void OnDestroy() override;
  void LayOut();
  const ColumnPlaces& Places() const { return places; }

 private:
  void PlaceTray();
  void PlaceWordsAndToasts();
  ColumnScreen MeasureScreen();
  bool WantsCaptionRoom() const;
  ColumnPlaces places;
  uint64_t laidOutFor = 0;
  float laidOutBase = 0;  // the scaler's pixels per unit before scaleFactor
  bool isCaptionRoom = false;
};
