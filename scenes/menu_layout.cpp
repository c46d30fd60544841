/*
 * Places the menu's two groups side by side on a wide screen and puts them back on an upright one.
 * Update calls LayOut when the screen version or the scaler's base changes. LayOut works from the
 * places stored by Remember, never from current ones, so it can run any number of times without
 * drift.
 */
#include "scenes/menu_layout.h"

#include <algorithm>
#include <cmath>

#include "platform/engine.h"
#include "platform/ui.h"

void MenuLayout::Update() {
  // The fitter may choose the scaler's blend after this laid out.
  float base = scaler ? scaler->PixelsPerUnit() / scaler->scaleFactor : laidOutBase;
  // The tolerance is relative: at a base of 0.5, changes up to 0.00005 are ignored. Without a
  // scaler the two values are equal.
  bool isBaseChanged = std::fabs(base - laidOutBase) > 1e-4f * laidOutBase;
  if (laidOutFor != Engine::Current().ScreenVersion() || isBaseChanged) LayOut();
}

void MenuLayout::Remember() {
  // Recorded once only; a later pass would store places that Shift has already moved.
  if (!madeHeading.empty() || !madeControls.empty()) return;
  for (SceneObject* o : heading) madeHeading.push_back({o, o->AnchoredPosition(), o->size});
  for (SceneObject* o : controls) madeControls.push_back({o, o->AnchoredPosition(), o->size});
}

MenuLayout::Bounds MenuLayout::BoundsOf(const std::vector<Made>& group) const {
  Bounds b;
  bool isFirst = true;
  for (const Made& m : group) {
    Vec2 half = m.size * 0.5f;
    Bounds o{m.position.x - half.x, m.position.x + half.x, m.position.y - half.y, m.position.y + half.y};
    // The first member replaces the zero bounds, which would otherwise pull the origin into the
    // group.
    b = isFirst ? o : Bounds{std::min(b.left, o.left), std::max(b.right, o.right), std::min(b.bottom, o.bottom),
                             std::max(b.top, o.top)};
    isFirst = false;
  }
  return b;
}

void MenuLayout::Shift(const std::vector<Made>& group, Vec2 by) const {
  for (const Made& m : group) m.object->SetAnchoredPosition(m.position + by);
}

void MenuLayout::LayOut() {
  Engine& engine = Engine::Current();
  laidOutFor = engine.ScreenVersion();
  if (!scaler) return;
  Remember();
  const DeviceInfo& device = engine.Device();
  bool isLying = device.width > device.height;
  // Dividing by scaleFactor takes out the factor set by the last pass, so it does not compound.
  float base = laidOutBase = scaler->PixelsPerUnit() / scaler->scaleFactor;
  if (!isLying) {
    // The anchors put the heading and the share row back; the rest stand where they were made.
    scaler->scaleFactor = 1;
    for (const auto* group : {&madeHeading, &madeControls})
      for (const Made& m : *group)
        if (!m.object->GetComponent<Anchor>()) m.object->SetAnchoredPosition(m.position);
    scaler->LayOut();
    return;
  }
  Bounds left = BoundsOf(madeHeading), right = BoundsOf(madeControls);
  float tallest = std::max(left.Size().y, right.Size().y);
  for (SceneObject* content : panelContents) tallest = std::max(tallest, content->size.y);
  float height = device.safeArea.height * (1 - 2 * MARGIN);
  float width = left.Size().x + GAP + right.Size().x;
  // The smaller ratio wins, so both directions fit; the width allows a further GAP at each outer
  // side.
  float pixels = std::min(height / tallest, device.safeArea.width / (width + 2 * GAP));
  scaler->scaleFactor = std::max(pixels / base, 0.1f);
  scaler->LayOut();
  CanvasScaler::Edges safe = scaler->SafeEdges();
  Vec2 centre{(safe.left + safe.right) / 2, (safe.top + safe.bottom) / 2};
  // The pair is centred as a whole. With widths 960 and 820 the total is 1860, so the centres fall
  // 450 left and 520 right of the middle, leaving 80 between.
  float leftX = centre.x - width / 2 + left.Size().x / 2, rightX = centre.x + width / 2 - right.Size().x / 2;
  Shift(madeHeading, Vec2{leftX, centre.y} - left.Centre());
  Shift(madeControls, Vec2{rightX, centre.y} - right.Centre());
}
