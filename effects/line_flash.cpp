/*
 * Sizes and tints a band from a line's two end cells, then fades it by a timer and destroys its
 * object. Play must come first, because Update does nothing until the timer runs.
 */
#include "effects/line_flash.h"

#include <algorithm>
#include <cmath>

#include "platform/engine.h"
#include "platform/ui.h"

void LineFlash::Play(Vec3 startPos, Vec3 endPos, Color color) {
  Vec3 middle = (startPos + endPos) * 0.5f;
  gameObject->SetWorldPosition({middle.x, middle.y, 0});
  float dx = std::fabs(endPos.x - startPos.x), dy = std::fabs(endPos.y - startPos.y);
  isAlong = dx >= dy;
  // The ends are cell middles, so 9 cells span 8 pitches. The lower bound of 1 prevents a division
  // by zero for a single cell.
  float pitch = std::max(dx, dy) / std::max(cells - 1, 1.f);
  float length = pitch * cells * 1.08f, width = pitch * 1.6f;
  fullSize = isAlong ? Vec2{length, width} : Vec2{width, length};
  // Brighter than the blocks: the colour most of the way to white.
  auto light = [](float c) { return uint8_t(std::lround(std::clamp(0.6f + 0.4f * c, 0.f, 1.f) * 255)); };
  tint = {light(color.r), light(color.g), light(color.b), 255};
  timer.Start();
  Show(0);
}

void LineFlash::Update() {
  if (!timer.IsRunning()) return;
  if (!timer.Advance()) {
    Engine::Current().Destroy(gameObject);
    return;
  }
  Show(timer.Progress());
}

void LineFlash::Show(float t) {
  // The band swells a little as it fades.
  float swell = 0.75f + 0.5f * t;
  gameObject->size = isAlong ? Vec2{fullSize.x, fullSize.y * swell} : Vec2{fullSize.x * swell, fullSize.y};
  if (auto* image = gameObject->GetComponent<Image>()) {
    image->color = tint;
    // Squaring t keeps the band bright early on: half way through, alpha is still 191.
    image->color.a = uint8_t(std::lround(255 * (1 - t * t)));
  }
}
