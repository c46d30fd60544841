#pragma once
#include "platform/component.h"

// A 2D box centred on the object, `size` in local units (scaled with it).
class BoxCollider2D : public ComponentOf<BoxCollider2D> {
 public:
  Vec2 size{100, 100};
  bool Contains(Vec3 worldPoint) const;
};

namespace Physics2D {
// The first enabled collider on an active object whose box holds the point,
// in hierarchy order; null if none.
BoxCollider2D* OverlapPoint(Vec3 worldPoint);
}  // namespace Physics2D
