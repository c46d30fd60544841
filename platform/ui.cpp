#include "platform/ui.h"

#include <algorithm>
#include <cmath>

#include "platform/camera.h"
#include "platform/engine.h"

int Button::AddListener(std::function<void()> listener) {
  int id = nextListenerId++;
  listeners.emplace_back(id, std::move(listener));
  return id;
}

void Button::RemoveListener(int id) {
  std::erase_if(listeners, [&](auto& entry) { return entry.first == id; });
}

void Button::Click() {
  if (!interactable) return;
  auto snapshot = listeners;  // a listener may change the list
  for (auto& [id, listener] : snapshot) listener();
}

void Toggle::Set(bool on) {
  if (isOn == on) return;
  isOn = on;
  if (onValueChanged) onValueChanged(on);
}

float CanvasScaler::WorldUnitsPerUnit() const {
  Engine& engine = Engine::Current();
  Camera* camera = engine.MainCamera();
  float viewHeight = camera ? camera->orthographicSize * 2 : 10;
  float screenW = float(engine.Device().width), screenH = float(engine.Device().height);
  // Interface units to pixels, blended in log space between width and height.
  float logWidth = std::log2(screenW / referenceResolution.x);
  float logHeight = std::log2(screenH / referenceResolution.y);
  float pixelsPerUnit = std::exp2(Lerp(logWidth, logHeight, matchWidthOrHeight));
  return pixelsPerUnit * viewHeight / screenH;
}

void CanvasScaler::Update() {
  float s = WorldUnitsPerUnit();
  gameObject->localScale = {s, s, s};
}

void GridLayout::Apply() {
  int count = gameObject->ChildCount();
  if (count == 0 || columns <= 0) return;
  int rows = (count + columns - 1) / columns;
  float width = columns * cellSize.x + (columns - 1) * spacing.x;
  float height = rows * cellSize.y + (rows - 1) * spacing.y;
  for (int i = 0; i < count; ++i) {
    SceneObject* child = gameObject->Child(i);
    int row = i / columns, column = i % columns;
    child->localPosition.x = -width / 2 + cellSize.x / 2 + column * (cellSize.x + spacing.x);
    child->localPosition.y = height / 2 - cellSize.y / 2 - row * (cellSize.y + spacing.y);
    child->size = cellSize;
  }
}
