#include "scenes/play_column.h"

#include <algorithm>
#include <cmath>

#include "effects/score_popup.h"
#include "platform/engine.h"
#include "platform/screen_fit.h"
#include "platform/ui.h"
#include "shell/toast.h"
#include "tutorial/tutorial_manager.h"

namespace {
using Places = ColumnPlaces;
constexpr float MIDDLE_SHARE = 0.2f;  // of the room left over upright, between the board and the tray
constexpr float ABOVE_SHARE = 2.f / 3;  // of the rest, above the board, where the words go
constexpr float SMALLEST_FACTOR = 0.1f;
constexpr float CAPTION_ROOM = Places::CAPTION + 2 * Places::CAPTION_CLEARANCE;
constexpr float PAUSE_CORNER_X = -490, PAUSE_TOP = 70;  // upright, from the top bar's centre

// The lowest pixel the column may reach: above the advert strip and its margin, inside the safe area.
float Lowest(const ColumnScreen& screen) {
  return std::min(screen.height - screen.bannerHeight - Places::Margin(screen.width, screen.height), screen.safeBottom);
}

// The top bar upright, deeper where the pause button has grown.
float TopBar(const ColumnPlaces& places) {
  return std::max(Places::TOP_BAR, PAUSE_TOP + places.pauseSize + Places::MIN_GAP / 2);
}

// How far the rotate button's badge stands past its right edge, at its size.
float RotateReach(float rotateSize) { return Places::ROTATE_REACH * rotateSize / Places::ROTATE; }
// The holders and the rotate button with its badge, side by side.
float TrayWidth(float rotateSize) {
  return 2 * Places::HOLDER_PITCH + Places::HOLDER + Places::ROTATE_GAP + rotateSize + RotateReach(rotateSize);
}
// A panel beside the board, lying.
float SideWidth(float rotateSize) {
  return Places::HOLDER + Places::ROTATE_GAP + rotateSize + RotateReach(rotateSize);
}

// Scales the interface by what fits; sizes only, places come after.
void ScaleUpright(const ColumnScreen& screen, ColumnPlaces& places) {
  float room = Lowest(screen) - screen.safeTop;
  float content = TopBar(places) + Places::BOARD + std::max(Places::HOLDER, places.rotateSize);
  float leastAbove = screen.isCaptionRoom ? CAPTION_ROOM : Places::MIN_GAP;
  float leastGaps = leastAbove + 2 * Places::MIN_GAP;
  float byHeight = room / ((content + leastGaps) * screen.pixelsPerUnit);
  float byWidth =
      (screen.safeRight - screen.safeLeft) / ((TrayWidth(places.rotateSize) + Places::MIN_GAP) * screen.pixelsPerUnit);
  places.scaleFactor = std::clamp(std::min(byHeight, byWidth), SMALLEST_FACTOR, 1.f);
  float spare = std::max(room / (screen.pixelsPerUnit * places.scaleFactor) - content - leastGaps, 0.f);
  float toMiddle = std::min(spare * MIDDLE_SHARE, Places::MAX_MIDDLE_GAP - Places::MIN_GAP);
  places.gapMiddle = Places::MIN_GAP + toMiddle;
  places.gapAbove = leastAbove + (spare - toMiddle) * ABOVE_SHARE;
  places.gapBelow = Places::MIN_GAP + (spare - toMiddle) * (1 - ABOVE_SHARE);
}

void PlaceUpright(ColumnPlaces& places) {
  // The pause button grows from its top left corner.
  places.pause = {PAUSE_CORNER_X + places.pauseSize / 2, PAUSE_TOP + places.pauseSize / 2};
  places.bestCaption = {400, 92};
  places.bestScore = {400, 150};
  places.score = {0, 166};
  places.board = {0, TopBar(places) + places.gapAbove + Places::BOARD / 2};
  float trayHeight = std::max(Places::HOLDER, places.rotateSize);
  float trayY = places.board.y + Places::BOARD / 2 + places.gapMiddle + trayHeight / 2;
  float tray = TrayWidth(places.rotateSize);
  for (int i = 0; i < 3; ++i) places.holders[i] = {-tray / 2 + Places::HOLDER / 2 + i * Places::HOLDER_PITCH, trayY};
  places.rotate = {tray / 2 - RotateReach(places.rotateSize) - places.rotateSize / 2, trayY};
  places.words = {{0, TopBar(places) + places.gapAbove / 2}, {Places::BOARD, places.gapAbove}};
  places.caption = places.words.centre;
}

float LyingTopRoom(const ColumnScreen& screen) { return Places::MIN_GAP + (screen.isCaptionRoom ? CAPTION_ROOM : 0); }

void ScaleLying(const ColumnScreen& screen, ColumnPlaces& places) {
  float height = LyingTopRoom(screen) + Places::BOARD;
  float width = 2 * (SideWidth(places.rotateSize) + Places::SIDE_GAP) + Places::BOARD;
  float roomHeight = Lowest(screen) - screen.safeTop, roomWidth = screen.safeRight - screen.safeLeft;
  float pixels = std::min(roomHeight / height, roomWidth / (width + 2 * Places::MIN_GAP));
  places.scaleFactor = std::max(pixels / screen.pixelsPerUnit, SMALLEST_FACTOR);
  // What is left over goes evenly above and below.
  places.gapAbove = LyingTopRoom(screen) + std::max(roomHeight / pixels - height, 0.f) / 2;
}

void PlaceLying(ColumnPlaces& places) {
  float boardTop = places.gapAbove, sideWidth = SideWidth(places.rotateSize);
  places.board = {0, boardTop + Places::BOARD / 2};
  float side = Places::BOARD / 2 + Places::SIDE_GAP + sideWidth / 2;
  float leftEdge = -side - sideWidth / 2;
  places.pause = {leftEdge + places.pauseSize / 2, boardTop + places.pauseSize / 2};
  places.score = {-side, boardTop + places.pauseSize + Places::MIN_GAP + 84};
  places.bestCaption = {-side, places.score.y + 84 + 34};
  places.bestScore = {-side, places.bestCaption.y + 24 + 44};
  float wordsTop = places.bestScore.y + 34 + Places::MIN_GAP, boardBottom = boardTop + Places::BOARD;
  places.words = {{-side, (wordsTop + boardBottom) / 2}, {sideWidth, boardBottom - wordsTop}};
  float holderX = side - sideWidth / 2 + Places::HOLDER / 2;
  for (int i = 0; i < 3; ++i) places.holders[i] = {holderX, places.board.y + (i - 1) * Places::HOLDER_PITCH};
  places.rotate = {side + sideWidth / 2 - RotateReach(places.rotateSize) - places.rotateSize / 2, places.board.y};
  places.caption = {0, boardTop - CAPTION_ROOM / 2};
}

// Scales the interface, grows the round buttons to a fingertip at that scale,
// and scales again for their new sizes, until they hold.
ColumnPlaces Fitted(const ColumnScreen& screen, bool isLying) {
  ColumnPlaces places;
  places.isLying = isLying;
  for (int pass = 0; pass < 4; ++pass) {
    isLying ? ScaleLying(screen, places) : ScaleUpright(screen, places);
    float least = screen.touchPixels / (screen.pixelsPerUnit * places.scaleFactor);
    float pause = std::max(Places::PAUSE, least), rotate = std::max(Places::ROTATE, least);
    if (pause <= places.pauseSize + 0.01f && rotate <= places.rotateSize + 0.01f) break;
    // A little over, so that the scale the larger buttons bring still leaves them large enough.
    places.pauseSize = std::max(places.pauseSize, pause * 1.02f);
    places.rotateSize = std::max(places.rotateSize, rotate * 1.02f);
  }
  isLying ? PlaceLying(places) : PlaceUpright(places);
  return places;
}
}  // namespace

ColumnPlaces PlaceColumn(const ColumnScreen& screen) {
  ColumnPlaces upright = Fitted(screen, false), lying = Fitted(screen, true);
  return lying.scaleFactor > upright.scaleFactor ? lying : upright;
}

WordPlaces PlaceWords(const ColumnRoom& room) {
  using W = WordPlaces;
  Vec2 stacked{std::max(W::BANNER.x, W::POINTS.x), W::BANNER.y + W::POINTS.y + W::RISE + 3 * W::CLEARANCE};
  Vec2 across{W::BANNER.x + W::POINTS.x + 3 * W::CLEARANCE, W::BANNER.y + 2 * W::CLEARANCE};
  auto fit = [&](Vec2 need) { return std::min({1.f, room.size.x / need.x, room.size.y / need.y}); };
  WordPlaces places;
  bool isStacked = fit(stacked) >= fit(across);
  float s = places.scale = std::max(0.f, isStacked ? fit(stacked) : fit(across));
  Vec2 c = room.centre;
  if (isStacked) {
    // The label rises towards the score, above the banner.
    float top = c.y - stacked.y * s / 2;
    places.points = {c.x, top + (W::CLEARANCE + W::RISE + W::POINTS.y / 2) * s};
    places.banner = {c.x, c.y + stacked.y * s / 2 - (W::CLEARANCE + W::BANNER.y / 2) * s};
  } else {
    float left = c.x - across.x * s / 2;
    places.banner = {left + (W::CLEARANCE + W::BANNER.x / 2) * s, c.y};
    places.points = {left + (2 * W::CLEARANCE + W::BANNER.x + W::POINTS.x / 2) * s, c.y + W::RISE * s / 2};
  }
  return places;
}

bool PlayColumn::WantsCaptionRoom() const {
  const TutorialManager* tutorial = TutorialManager::Instance();
  return tutorial && (tutorial->isTutorial || tutorial->isLastTutorial);
}

void PlayColumn::Update() {
  // The fitter may choose the scaler's blend after this laid out.
  float base = scaler ? scaler->PixelsPerUnit() / scaler->scaleFactor : laidOutBase;
  bool isBaseChanged = std::fabs(base - laidOutBase) > 1e-4f * laidOutBase;
  bool isScreenChanged = laidOutFor != Engine::Current().ScreenVersion();
  if (isScreenChanged || isCaptionRoom != WantsCaptionRoom() || isBaseChanged) LayOut();
}

void PlayColumn::OnDestroy() { Toast::SetRoom(std::nullopt); }

ColumnScreen PlayColumn::MeasureScreen() {
  const DeviceInfo& device = Engine::Current().Device();
  const SafeArea& safe = device.safeArea;
  float basePixelsPerUnit = scaler->PixelsPerUnit() / scaler->scaleFactor;
  laidOutBase = basePixelsPerUnit;
  return {float(device.width),
          float(device.height),
          safe.x,
          safe.y,
          safe.x + safe.width,
          safe.y + safe.height,
          bannerHeight * basePixelsPerUnit,
          basePixelsPerUnit,
          isCaptionRoom,
          TouchTargetPixels(device.dpi)};
}

void PlayColumn::LayOut() {
  laidOutFor = Engine::Current().ScreenVersion();
  isCaptionRoom = WantsCaptionRoom();
  if (!scaler) return;
  places = PlaceColumn(MeasureScreen());
  scaler->scaleFactor = places.scaleFactor;
  scaler->LayOut();

  CanvasScaler::Edges edges = scaler->SafeEdges();
  Vec2 origin{(edges.left + edges.right) / 2, edges.top};
  auto put = [&](SceneObject* o, Vec2 at, float scale = 1) {
    if (!o) return;
    o->SetAnchoredPosition({origin.x + at.x, origin.y - at.y});
    o->localScale = {scale, scale, 1};
  };
  for (SceneObject* o : board) put(o, places.board);
  for (SceneObject* o : rotate) put(o, places.rotate, places.rotateSize / Places::ROTATE);
  put(pause, places.pause, places.pauseSize / Places::PAUSE);
  put(score, places.score);
  put(bestCaption, places.bestCaption);
  put(bestScore, places.bestScore);
  // Out of the tutorial the place holds the new-best ribbon, in the room for words.
  Vec2 words = places.words.size;
  float ribbonScale = std::min({1.f, words.x / WordPlaces::RIBBON.x, words.y / WordPlaces::RIBBON.y});
  put(captionPlace, isCaptionRoom ? places.caption : places.words.centre, isCaptionRoom ? 1 : ribbonScale);
  PlaceTray();
  if (bannerBackdrop) {
    // The strip keeps its height in pixels whatever the column's factor.
    Vec2 canvas = scaler->gameObject->size;
    float height = bannerHeight / places.scaleFactor;
    bannerBackdrop->size = {canvas.x, height};
    bannerBackdrop->SetAnchoredPosition({0, -canvas.y / 2 + height / 2});
  }
  PlaceWordsAndToasts();
}

void PlayColumn::PlaceTray() {
  if (!tray || tray->ChildCount() < 3) return;
  Vec2 centre = (places.holders[0] + places.holders[2]) * 0.5f;
  CanvasScaler::Edges edges = scaler->SafeEdges();
  tray->SetAnchoredPosition({(edges.left + edges.right) / 2 + centre.x, edges.top - centre.y});
  Vec2 span = places.holders[2] - places.holders[0];
  tray->size = {span.x + Places::HOLDER, span.y + Places::HOLDER};
  for (int i = 0; i < 3; ++i) {
    Vec2 at = places.holders[i] - centre;
    tray->Child(i)->SetAnchoredPosition({at.x, -at.y});
  }
}

void PlayColumn::PlaceWordsAndToasts() {
  CanvasScaler::Edges edges = scaler->SafeEdges();
  Vec2 origin{(edges.left + edges.right) / 2, edges.top};
  WordPlaces words = PlaceWords(places.words);
  for (auto [o, at] : {std::pair{matchPlace, words.banner}, std::pair{pointsPlace, words.points}}) {
    if (!o) continue;
    o->SetAnchoredPosition({origin.x + at.x, origin.y - at.y});
    o->localScale = {words.scale, words.scale, 1};
  }
  if (points) {
    points->baseY = -WordPlaces::RISE / 2;
    points->rise = WordPlaces::RISE;
  }
  // The toasts' room in screen pixels, and the scale the screen is drawn at.
  const DeviceInfo& device = Engine::Current().Device();
  float ppu = scaler->PixelsPerUnit();
  float left = device.safeArea.x + device.safeArea.width / 2 + places.words.Left() * ppu;
  float top = device.safeArea.y + places.words.Top() * ppu;
  Toast::SetRoom(Toast::Room{{left, top, places.words.size.x * ppu, places.words.size.y * ppu}, ppu});
}
