/*
 * Ranks objects for drawing and for pointer hits by one shared layer rule. DrawOrder sorts the
 * active objects, while RaycastInterface keeps the best of the engine's hit catchers. The two must
 * rank alike, or a tap would reach something other than what is seen on top.
 */
#include "platform/draw_order.h"

#include <algorithm>
#include <cmath>

#include "platform/engine.h"
#include "platform/ui.h"

namespace {
// The nearest canvas upwards that overrides sorting decides, or else the one on the root; a nested
// canvas without the override is passed over.
int LayerOf(const SceneObject& o) {
  for (const SceneObject* p = &o; p; p = p->Parent())
    if (auto* canvas = p->GetComponent<Canvas>(); canvas && (canvas->overrideSorting || !p->Parent()))
      return canvas->sortingOrder;
  return 0;
}

bool Holds(const SceneObject& o, const SceneObject::Placement& placed, Vec3 p) {
  // Edges count as inside. The fabs keeps a mirrored object hittable: a width of 100 at scale -2
  // still reaches 100 to each side.
  return std::fabs(p.x - placed.position.x) <= std::fabs(o.size.x * placed.scale.x) / 2 &&
         std::fabs(p.y - placed.position.y) <= std::fabs(o.size.y * placed.scale.y) / 2;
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
  // Must be stable, so that objects of one layer keep the order they were visited in.
  std::stable_sort(layered.begin(), layered.end(), [](auto& a, auto& b) { return a.first < b.first; });
  std::vector<SceneObject*> ordered;
  ordered.reserve(layered.size());
  for (auto& [layer, o] : layered) ordered.push_back(o);
  return ordered;
}

bool RectContains(const SceneObject& o, Vec3 p) { return Holds(o, o.WorldPlacement(), p); }

SceneObject* RaycastInterface(Engine& engine, Vec3 worldPoint) {
  // What is drawn on top is the last in the hierarchy of the highest layer;
  // only the few catchers under the point are ordered, and nothing is sorted.
  SceneObject* top = nullptr;
  int topLayer = 0;
  SceneObject::RunPlacer placer;
  for (Component* catcher : engine.HitCatchers()) {
    SceneObject& o = *catcher->gameObject;
    auto* image = ComponentAs<Image>(catcher);
    if (!catcher->enabled || (image && !image->raycastTarget) || o.IsDestroyed() || !o.ActiveInHierarchy()) continue;
    if (!Holds(o, placer.Place(o), worldPoint) || !CatchesHits(o)) continue;
    int layer = LayerOf(o);
    // `!top` lets the first hit in even on a negative layer, which would lose against the starting
    // 0.
    if (!top || layer > topLayer || (layer == topLayer && !engine.ComesBefore(o, *top))) top = &o, topLayer = layer;
  }
  return top;
}
