#include "platform/physics.h"

#include <cmath>

#include "platform/engine.h"

bool BoxCollider2D::Contains(Vec3 p) const {
  Vec3 center = gameObject->WorldPosition();
  Vec3 scale = gameObject->WorldScale();
  float halfW = std::fabs(size.x * scale.x) / 2, halfH = std::fabs(size.y * scale.y) / 2;
  return std::fabs(p.x - center.x) <= halfW && std::fabs(p.y - center.y) <= halfH;
}

BoxCollider2D* Physics2D::OverlapPoint(Vec3 worldPoint) {
  BoxCollider2D* hit = nullptr;
  Engine::Current().ForEachLiveObject([&](SceneObject& o) {
    if (hit || !o.ActiveInHierarchy()) return;
    for (auto& c : o.Components()) {
      auto* box = ComponentAs<BoxCollider2D>(c.get());
      if (box && box->enabled && box->Contains(worldPoint)) {
        hit = box;
        return;
      }
    }
  });
  return hit;
}
