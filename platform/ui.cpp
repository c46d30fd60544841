/*
 * Fits the interface to the screen and runs its controls' listeners. The scaler converts device
 * pixels to interface units and sizes its object to the screen; when that size or the safe area
 * changes, it has the anchors below it shift from their reference places. Grids are placed from
 * their own cell sizes. Images and hit areas join the engine's list of hit catchers on waking and
 * must leave it on destruction, since they are listed by address.
 */
#include "platform/ui.h"

#include <algorithm>
#include <cmath>

#include "platform/camera.h"
#include "platform/engine.h"
#include "platform/screen_fit.h"

void Image::Awake() { Engine::Current().HitCatchers().push_back(this); }
void Image::OnDestroy() { std::erase(Engine::Current().HitCatchers(), this); }
void HitArea::Awake() { Engine::Current().HitCatchers().push_back(this); }
void HitArea::OnDestroy() { std::erase(Engine::Current().HitCatchers(), this); }

int Button::AddListener(std::function<void()> listener) {
  int id = nextListenerId++;
  listeners.emplace_back(id, std::move(listener));
  return id;
}

void Button::RemoveListener(int id) {
  std::erase_if(listeners, [&](auto& entry) { return entry.first == id; });
}

// Because the copy is what runs, a listener removed during a click still gets that click, and one
// added waits for the next.
void Button::Click() {
  if (!interactable) return;
  auto snapshot = listeners;  // a listener may change the list
  for (auto& [id, listener] : snapshot) listener();
}

void Toggle::Set(bool on) {
  if (isOn == on) return;
  // Stored before the call, so a listener that reads isOn sees the new state.
  isOn = on;
  if (onValueChanged) onValueChanged(on);
}

float CanvasScaler::PixelsPerUnit() const {
  const DeviceInfo& device = Engine::Current().Device();
  return scaleFactor *
         InterfacePixelsPerUnit({float(device.width), float(device.height)}, referenceResolution, matchWidthOrHeight);
}

// The view is twice orthographicSize high, or 10 without a camera. At 1 pixel per unit, a size of
// 5 on a 1920 pixel screen gives 10 / 1920 world units.
float CanvasScaler::WorldUnitsPerUnit() const {
  Engine& engine = Engine::Current();
  Camera* camera = engine.MainCamera();
  float viewHeight = camera ? camera->orthographicSize * 2 : 10;
  return PixelsPerUnit() * viewHeight / float(engine.Device().height);
}

// Device y runs down from the top and interface y up from the centre. At 1 pixel per unit on a
// 1920 high screen, a safe area with y 100 and height 1820 gives top 860 and bottom -960.
CanvasScaler::Edges CanvasScaler::SafeEdges() const {
  const DeviceInfo& device = Engine::Current().Device();
  float ppu = PixelsPerUnit();
  float halfW = device.width / 2.f, halfH = device.height / 2.f;
  const SafeArea& safe = device.safeArea;
  return {(safe.x - halfW) / ppu, (safe.x + safe.width - halfW) / ppu, (halfH - safe.y) / ppu,
          (halfH - safe.y - safe.height) / ppu};
}

void CanvasScaler::Fit() {
  float s = WorldUnitsPerUnit();
  gameObject->localScale = {s, s, s};
  const DeviceInfo& device = Engine::Current().Device();
  float ppu = PixelsPerUnit();
  gameObject->size = {device.width / ppu, device.height / ppu};
}

void CanvasScaler::Update() {
  Fit();
  if (gameObject->size != laidOutSize || SafeEdges() != laidOutEdges) LayOut();
}

void CanvasScaler::LayOut() {
  Fit();
  laidOutSize = gameObject->size;
  laidOutEdges = SafeEdges();
  // Closed panels too, so that they open already fitted.
  gameObject->Walk([](SceneObject& o) {
    if (auto* anchor = o.GetComponent<Anchor>()) anchor->Apply();
  });
}

void Anchor::Apply() {
  SceneObject* parent = gameObject->Parent();
  if (!parent) return;
  if (edge == Edge::Fill) {
    gameObject->size = parent->size;
    gameObject->SetAnchoredPosition({0, 0});
    return;
  }
  // Taken once: read again on a later layout, the position would already hold a shift, and shifts
  // would add up.
  if (!hasReference) {
    referencePosition = gameObject->AnchoredPosition();
    hasReference = true;
  }
  auto* root = parent->GetComponent<CanvasScaler>();
  if (!root) return;  // only the interface root has edges that move
  CanvasScaler::Edges safe = root->SafeEdges();
  Vec2 half = root->referenceResolution * 0.5f;
  // With a reference half height of 960, a safe top of 1060 moves a top element up by 100; a safe
  // bottom of -1000 moves a bottom one down by 40.
  float shiftY = edge == Edge::Top ? safe.top - half.y : edge == Edge::Bottom ? safe.bottom + half.y
                                                                             : (safe.top + safe.bottom) / 2;
  float shiftX = (safe.left + safe.right) / 2;
  gameObject->SetAnchoredPosition({referencePosition.x + shiftX, referencePosition.y + shiftY});
}

void GridLayout::Apply() {
  int count = gameObject->ChildCount();
  if (count == 0 || columns <= 0) return;
  // Rounds up, so 7 children in 3 columns take 3 rows.
  int rows = (count + columns - 1) / columns;
  float width = columns * cellSize.x + (columns - 1) * spacing.x;
  float height = rows * cellSize.y + (rows - 1) * spacing.y;
  for (int i = 0; i < count; ++i) {
    SceneObject* child = gameObject->Child(i);
    int row = i / columns, column = i % columns;
    // Three columns of 100 with spacing 10 are 320 wide, putting centres at -110, 0 and 110. A
    // short last row still fills from the left.
    child->localPosition.x = -width / 2 + cellSize.x / 2 + column * (cellSize.x + spacing.x);
    child->localPosition.y = height / 2 - cellSize.y / 2 - row * (cellSize.y + spacing.y);
    child->size = cellSize;
  }
}
