#include "platform/draw_order.h"

#include <algorithm>
#include <cmath>

#include "platform/engine.h"
#include "platform/ui.h"

namespace {
int LayerOf(const SceneObject& o) {
  for (const SceneObject* p = &o; p; p = p->Parent())
    if (auto* canvas = p->GetComponent<Canvas>(); canvas && (canvas->overrideSorting || !p->Parent()))
      return canvas->sortingOrder;
  return 0;
}

bool CatchesHits(const SceneObject& o) {
  for (const SceneObject* p = &o; p; p = p->Parent())
    if (auto* group = p->GetComponent<CanvasGroup>(); group && !group->blocksRaycasts) return false;
  return true;
}
}  // namespace

std::vector<SceneObject*> DrawOrder(Engine& engine) {
  std::vector<std::pair<int, SceneObject*>> layered;
  engine.ForEachLiveObject([&](SceneObject& o) {
    if (o.ActiveInHierarchy()) layered.emplace_back(LayerOf(o), &o);
  });
  std::stable_sort(layered.begin(), layered.end(), [](auto& a, auto& b) { return a.first < b.first; });
  std::vector<SceneObject*> ordered;
  ordered.reserve(layered.size());
  for (auto& [layer, o] : layered) ordered.push_back(o);
  return ordered;
}

bool RectContains(const SceneObject& o, Vec3 p) {
  Vec3 center = o.WorldPosition();
  Vec3 scale = o.WorldScale();
  return std::fabs(p.x - center.x) <= std::fabs(o.size.x * scale.x) / 2 &&
         std::fabs(p.y - center.y) <= std::fabs(o.size.y * scale.y) / 2;
}

SceneObject* RaycastInterface(Engine& engine, Vec3 worldPoint) {
  // The last of the highest layer in the walk is drawn on top; the draw order
  // itself is not needed, so a press sorts nothing.
  SceneObject* top = nullptr;
  int topLayer = 0;
  engine.ForEachLiveObject([&](SceneObject& o) {
    auto* image = o.GetComponent<Image>();
    auto* area = o.GetComponent<HitArea>();
    bool catches = (image && image->enabled && image->raycastTarget) || (area && area->enabled);
    if (!catches || !o.ActiveInHierarchy() || !RectContains(o, worldPoint) || !CatchesHits(o)) return;
    int layer = LayerOf(o);
    if (!top || layer >= topLayer) top = &o, topLayer = layer;
  });
  return top;
}
