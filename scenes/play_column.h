#pragma once
#include <algorithm>
#include <cstdint>
#include <vector>

#include "platform/component.h"

class CanvasScaler;
class ScorePopup;

// Where the game screen's column goes on a screen, in interface units measured
// down from the top of the safe area: the top bar, then the board, the
// holders and the rotate button, and under them a margin of MARGIN_SHARE of
// the screen's width above the advert strip, so that a tap meant for the
// lowest control never lands on the advert (a screen wider than 3:4 counts as
// 3:4, so a landscape window keeps its column tall). Above the board there is
// always room for the tutorial's caption, which must not hide the cells it
// talks about. The room left over is shared: a little between the board and
// the holders, the rest evenly above the board (where the clear's words show)
// and below the button. A screen too short for all of it shrinks the whole
// interface by scaleFactor.
struct ColumnPlaces {
  static constexpr float TOP_BAR = 284;      // the pause button and the scores
  static constexpr float BOARD = 990;        // the board's frame
  static constexpr float HOLDERS = 310;
  static constexpr float ROTATE_GAP = 25;    // from the holders down to the rotate button
  static constexpr float ROTATE = 150;
  static constexpr float MIN_GAP = 20;
  static constexpr float CAPTION = 100;  // the tutorial's caption, in the gap above the board
  static constexpr float CAPTION_CLEARANCE = 8;
  static constexpr float MAX_MIDDLE_GAP = 64;
  static constexpr float MARGIN_SHARE = 0.08f;
  static constexpr float WIDEST_SHARE = 0.75f;  // width over height
  // In pixels, for a screen of that many pixels.
  static float Margin(float width, float height) { return MARGIN_SHARE * std::min(width, WIDEST_SHARE * height); }

  float scaleFactor = 1;
  float gapAbove = 0, gapMiddle = 0, gapBelow = 0;
  float BoardTop() const { return TOP_BAR + gapAbove; }
  float BoardCentre() const { return BoardTop() + BOARD / 2; }
  float HoldersCentre() const { return BoardTop() + BOARD + gapMiddle + HOLDERS / 2; }
  float RotateCentre() const { return HoldersCentre() + HOLDERS / 2 + ROTATE_GAP + ROTATE / 2; }
};

// The screen in pixels from its top left: its size, the safe area's top and
// bottom, the advert strip's height, and the interface's pixels per unit
// before any scaleFactor.
struct ColumnScreen {
  float width = 1080, height = 1920;
  float safeTop = 0, safeBottom = 1920;
  float bannerHeight = 84;
  float pixelsPerUnit = 1;
};
ColumnPlaces PlaceColumn(const ColumnScreen& screen);

// Lays the game screen's column out by PlaceColumn whenever the screen
// changes, and puts the clear's words where they hide no cell that was just
// cleared: in the gap above the board where there is room, else at its top.
// The tutorial's caption goes in the middle of the gap above the board.
// Runs on the interface root, after its fitter and before anything that reads
// the final scale.
class PlayColumn : public ComponentOf<PlayColumn> {
 public:
  CanvasScaler* scaler = nullptr;      // non-owning; on the same object
  std::vector<SceneObject*> board;     // non-owning; centred on the board
  std::vector<SceneObject*> holders;   // non-owning; centred on the holders
  std::vector<SceneObject*> rotate;    // non-owning; centred on the rotate button
  SceneObject* bannerBackdrop = nullptr;  // non-owning; under the advert strip
  SceneObject* matchPlace = nullptr;      // non-owning; the match banner's parent
  SceneObject* captionPlace = nullptr;    // non-owning; the tutorial caption's parent
  ScorePopup* points = nullptr;           // non-owning; the "+N" label, a child of an object centred on the board
  float bannerHeight = 84;                // the advert strip's, in units before any scaleFactor

  void Awake() override { LayOut(); }
  void Update() override;
  void LayOut();
  const ColumnPlaces& Places() const { return places; }

 private:
  void PlaceWords(float safeTop);
  ColumnPlaces places;
  uint64_t laidOutFor = 0;
};
