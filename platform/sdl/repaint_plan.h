#pragma once
#include <algorithm>
#include <cstddef>
#include <cstdint>
#include <vector>

// A box of whole output pixels, [x0, x1) by [y0, y1).
struct PixelBox {
  int x0 = 0, y0 = 0, x1 = 0, y1 = 0;
  bool IsEmpty() const { return x1 <= x0 || y1 <= y0; }
  bool Intersects(const PixelBox& o) const {
    return !IsEmpty() && !o.IsEmpty() && x0 < o.x1 && o.x0 < x1 && y0 < o.y1 && o.y0 < y1;
  }
  bool Contains(const PixelBox& o) const { return o.IsEmpty() || (x0 <= o.x0 && y0 <= o.y0 && o.x1 <= x1 && o.y1 <= y1); }
  PixelBox Union(const PixelBox& o) const {
    if (IsEmpty()) return o;
    if (o.IsEmpty()) return *this;
    return {std::min(x0, o.x0), std::min(y0, o.y0), std::max(x1, o.x1), std::max(y1, o.y1)};
  }
  PixelBox Clipped(const PixelBox& o) const {
    return {std::max(x0, o.x0), std::max(y0, o.y0), std::min(x1, o.x1), std::min(y1, o.y1)};
  }
  bool operator==(const PixelBox&) const = default;
};

// One object as a frame draws it: `look` sums up everything its pixels
// depend on, `extent` bounds every pixel it may touch.
struct PaintedObject {
  uint64_t id = 0;
  uint64_t look = 0;
  PixelBox extent;
  double changedAt = 0;  // game time its look last changed; -infinity: not seen to change
};

// How a frame is brought to the screen. The picture is kept in two layers: the
// still one holds the first `stillCount` objects of the draw order over the
// background, the frame the whole picture. Nothing: the screen stays as it
// is. Whole: both layers are painted again. Region: only `region` of the frame
// is painted again, from the still layer and the objects after it that touch
// the region, each of which lies wholly inside it.
struct RepaintPlan {
  enum class Kind { Nothing, Whole, Region };
  Kind kind = Kind::Whole;
  size_t stillCount = 0;
  PixelBox region;
};

// An object that changed within this many seconds of game time counts as
// moving, and stays out of the still layer.
constexpr double STILL_AFTER_SECONDS = 1;

// Compares the frame about to be drawn (next, in draw order) with the one on
// screen (previous, drawn with stillCount still objects) and fills in each
// next object's changedAt. isInvalid: the screen's picture is lost or resized.
RepaintPlan PlanRepaint(const std::vector<PaintedObject>& previous, std::vector<PaintedObject>& next,
                        size_t stillCount, double now, bool isInvalid, PixelBox output);
