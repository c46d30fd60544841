#include "platform/sdl/repaint_plan.h"

#include <limits>
#include <unordered_map>

namespace {
bool IsSameOrder(const std::vector<PaintedObject>& a, const std::vector<PaintedObject>& b) {
  if (a.size() != b.size()) return false;
  for (size_t i = 0; i < a.size(); ++i)
    if (a[i].id != b[i].id) return false;
  return true;
}

bool LooksAlike(const PaintedObject& a, const PaintedObject& b) { return a.look == b.look && a.extent == b.extent; }

// Carries each object's last change over from the frame before, by id when the
// order changed; an object not seen before is taken for still until it moves.
std::vector<bool> MarkChanges(const std::vector<PaintedObject>& previous, std::vector<PaintedObject>& next, bool isSameOrder,
                              double now) {
  std::vector<bool> changed(next.size(), false);
  std::unordered_map<uint64_t, const PaintedObject*> before;
  if (!isSameOrder)
    for (const PaintedObject& p : previous) before[p.id] = &p;
  for (size_t i = 0; i < next.size(); ++i) {
    const PaintedObject* old = isSameOrder ? &previous[i] : nullptr;
    if (!isSameOrder)
      if (auto it = before.find(next[i].id); it != before.end()) old = it->second;
    changed[i] = !old || !LooksAlike(*old, next[i]);
    next[i].changedAt = !old ? -std::numeric_limits<double>::infinity() : changed[i] ? now : old->changedAt;
  }
  return changed;
}
}  // namespace

RepaintPlan PlanRepaint(const std::vector<PaintedObject>& previous, std::vector<PaintedObject>& next,
                        size_t stillCount, double now, bool isInvalid, PixelBox output) {
  bool isSameOrder = IsSameOrder(previous, next);
  std::vector<bool> changed = MarkChanges(previous, next, isSameOrder, now);
  size_t firstMoving = 0;
  while (firstMoving < next.size() && now - next[firstMoving].changedAt >= STILL_AFTER_SECONDS) ++firstMoving;
  if (isInvalid || !isSameOrder) return {RepaintPlan::Kind::Whole, firstMoving, output};

  PixelBox dirty;
  for (size_t i = 0; i < next.size(); ++i)
    if (changed[i]) dirty = dirty.Union(previous[i].extent).Union(next[i].extent);
  dirty = dirty.Clipped(output);
  if (dirty.IsEmpty()) return {RepaintPlan::Kind::Nothing, stillCount, {}};
  // Something in the still layer changed, or it could hold more than it does.
  if (firstMoving != stillCount) return {RepaintPlan::Kind::Whole, firstMoving, output};

  // Whatever is drawn in the region is drawn whole, so that it comes out
  // exactly as in a whole frame: the region grows over every object it touches.
  for (bool isGrowing = true; isGrowing;) {
    isGrowing = false;
    for (size_t i = stillCount; i < next.size(); ++i)
      if (next[i].extent.Intersects(dirty) && !dirty.Contains(next[i].extent)) {
        dirty = dirty.Union(next[i].extent);
        isGrowing = true;
      }
  }
  return {RepaintPlan::Kind::Region, stillCount, dirty.Clipped(output)};
}
