#include "platform/physics.h"

#include <algorithm>
#include <cmath>

#include "platform/engine.h"

bool BoxCollider2D::Holds(const SceneObject::Placement& placement, Vec3 p) const {
  auto [center, scale] = placement;
  float halfW = std::fabs(size.x * scale.x) / 2, halfH = std::fabs(size.y * scale.y) / 2;
  return std::fabs(p.x - center.x) <= halfW && std::fabs(p.y - center.y) <= halfH;
}

void BoxCollider2D::Awake() { Engine::Current().Colliders().push_back(this); }

void BoxCollider2D::OnDestroy() { std::erase(Engine::Current().Colliders(), this); }

BoxCollider2D* Physics2D::OverlapPoint(Vec3 worldPoint) {
  Engine& engine = Engine::Current();
  BoxCollider2D* hit = nullptr;
  // Colliders that woke together are mostly siblings (a board's cells).
  SceneObject::RunPlacer placer;
  for (BoxCollider2D* box : engine.Colliders()) {
    const SceneObject& o = *box->gameObject;
    if (!box->enabled || o.IsDestroyed() || !o.ActiveInHierarchy()) continue;
    if (!box->Holds(placer.Place(o), worldPoint)) continue;
    // Boxes rarely overlap: the hierarchy is consulted only between two hits.
    if (!hit || engine.ComesBefore(o, *hit->gameObject)) hit = box;
  }
  return hit;
}
