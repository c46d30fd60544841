#pragma once
#include "platform/component.h"

// A 2D box centred on the object, `size` in local units (scaled with it).
// While awake it is listed with the engine, so a hit test never walks the scene.
class BoxCollider2D : public ComponentOf<BoxCollider2D> {
 public:
  Vec2 size{100, 100};
  // Whether the box, placed so in the world, holds the point.
  bool Holds(const SceneObject::Placement& placement, Vec3 worldPoint) const;
  void Awake() override;
  void OnDestroy() override;
};

namespace Physics2D {
// The first enabled collider on an active object whose box holds the point,
// in hierarchy order; null if none.
BoxCollider2D* OverlapPoint(Vec3 worldPoint);
}  // namespace Physics2D
