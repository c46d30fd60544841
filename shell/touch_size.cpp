#include "shell/touch_size.h"

#include <algorithm>
#include <cmath>

#include "platform/camera.h"
#include "platform/engine.h"
#include "platform/screen_fit.h"

void TouchSize::Fit() {
  if (!hasMadeSize) madeSize = gameObject->size, hasMadeSize = true;
  Engine& engine = Engine::Current();
  Camera* camera = engine.MainCamera();
  if (!camera) return;
  // World units per interface unit along the way up.
  float scale = 1;
  for (SceneObject* o = gameObject; o; o = o->Parent()) {
    // The interface root's own scale is its units' size in the world, and always counts.
    float s = std::fabs(o->localScale.x);
    scale *= o->Parent() && s < 1 ? 1 : s;
  }
  float pixels = scale * camera->PixelsPerWorldUnit();
  if (pixels <= 0) return;
  float least = TouchTargetPixels(engine.Device().dpi) / (pixels * leastOwnScale);
  Vec2 size{std::max(madeSize.x, least), std::max(madeSize.y, least)};
  if (size != gameObject->size) gameObject->size = size;
}
