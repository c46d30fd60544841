#include "scenes/play_column.h"

#include <algorithm>

#include "effects/score_popup.h"
#include "platform/engine.h"
#include "platform/ui.h"

namespace {
using Places = ColumnPlaces;
constexpr float MIDDLE_SHARE = 0.2f;  // of the room left over, between the board and the holders
constexpr float SMALLEST_FACTOR = 0.1f;
// The match banner's height, and the smallest it may shrink to in the gap.
constexpr float MATCH_HEIGHT = 160, MATCH_SMALLEST = 0.6f, MATCH_CLEARANCE = 16;
// How far the banner sits into the board when the gap above it is too small.
constexpr float MATCH_INTO_BOARD = 24 + MATCH_HEIGHT / 2;
// The "+N" label rises in a band at the top of the gap, the banner under it.
constexpr float POINTS_BAND = 72, POINTS_RISE = 40;
}  // namespace

ColumnPlaces PlaceColumn(const ColumnScreen& screen) {
  ColumnPlaces places;
  float lowest = std::min(screen.height - screen.bannerHeight - Places::Margin(screen.width, screen.height), screen.safeBottom);
  float room = lowest - screen.safeTop;
  float content = Places::TOP_BAR + Places::BOARD + Places::HOLDERS + Places::ROTATE_GAP + Places::ROTATE;
  float leastAbove = Places::CAPTION + 2 * Places::CAPTION_CLEARANCE;
  float leastGaps = leastAbove + 2 * Places::MIN_GAP;
  places.scaleFactor = std::clamp(room / ((content + leastGaps) * screen.pixelsPerUnit), SMALLEST_FACTOR, 1.f);
  float spare = std::max(room / (screen.pixelsPerUnit * places.scaleFactor) - content - leastGaps, 0.f);
  float toMiddle = std::min(spare * MIDDLE_SHARE, Places::MAX_MIDDLE_GAP - Places::MIN_GAP);
  places.gapMiddle = Places::MIN_GAP + toMiddle;
  places.gapAbove = leastAbove + (spare - toMiddle) / 2;
  places.gapBelow = Places::MIN_GAP + (spare - toMiddle) / 2;
  return places;
}

void PlayColumn::Update() {
  if (laidOutFor != Engine::Current().ScreenVersion()) LayOut();
}

void PlayColumn::LayOut() {
  Engine& engine = Engine::Current();
  laidOutFor = engine.ScreenVersion();
  if (!scaler) return;
  const DeviceInfo& device = engine.Device();
  float basePixelsPerUnit = scaler->PixelsPerUnit() / scaler->scaleFactor;
  ColumnScreen screen{float(device.width), float(device.height), device.safeArea.y,
                      device.safeArea.y + device.safeArea.height, bannerHeight * basePixelsPerUnit,
                      basePixelsPerUnit};
  places = PlaceColumn(screen);
  scaler->scaleFactor = places.scaleFactor;
  scaler->LayOut();

  CanvasScaler::Edges safe = scaler->SafeEdges();
  float centreX = (safe.left + safe.right) / 2;
  auto place = [&](const std::vector<SceneObject*>& objects, float fromTop) {
    for (SceneObject* o : objects) o->SetAnchoredPosition({centreX, safe.top - fromTop});
  };
  place(board, places.BoardCentre());
  place(holders, places.HoldersCentre());
  place(rotate, places.RotateCentre());
  if (bannerBackdrop) {
    // The strip keeps its height in pixels whatever the column's factor.
    Vec2 canvas = scaler->gameObject->size;
    float height = bannerHeight / places.scaleFactor;
    bannerBackdrop->size = {canvas.x, height};
    bannerBackdrop->SetAnchoredPosition({0, -canvas.y / 2 + height / 2});
  }
  PlaceWords(safe.top);
}

void PlayColumn::PlaceWords(float safeTop) {
  float pointsBand = std::min(places.gapAbove, POINTS_BAND);
  float underPoints = places.gapAbove - pointsBand;
  float inGap = std::min(1.f, (underPoints - MATCH_CLEARANCE) / MATCH_HEIGHT);
  if (matchPlace) {
    bool isInGap = inGap >= MATCH_SMALLEST;
    float fromTop = isInGap ? Places::TOP_BAR + pointsBand + underPoints / 2 : places.BoardTop() + MATCH_INTO_BOARD;
    matchPlace->SetAnchoredPosition({matchPlace->AnchoredPosition().x, safeTop - fromTop});
    float scale = isInGap ? inGap : 1;
    matchPlace->localScale = {scale, scale, 1};
  }
  if (captionPlace) {
    float fromTop = Places::TOP_BAR + places.gapAbove / 2;
    captionPlace->SetAnchoredPosition({captionPlace->AnchoredPosition().x, safeTop - fromTop});
  }
  if (points) {
    // Measured from the board's centre, which its parent keeps.
    points->baseY = places.BoardCentre() - (Places::TOP_BAR + pointsBand / 2);
    points->rise = POINTS_RISE;
  }
}
