#pragma once
#include "effects/effect_timer.h"
#include "platform/component.h"
#include "platform/math.h"

// A light band that flashes along a cleared line, brightest at once and
// fading as the sweep sets off, in the line's colour. Its object carries the
// band's Image and removes itself when the flash is over.
class LineFlash : public ComponentOf<LineFlash> {
 public:
  EffectTimer timer{0.45f};
  float cells = 1;  // how many cells the line has, which sets the band's width; set by the scene
  // From the middle of the line's first cell to the middle of its last (world
  // positions); the band covers the whole line.
  void Play(Vec3 startPos, Vec3 endPos, Color color);
  void Update() override;

 private:
  void Show(float t);
  Vec2 fullSize;
  bool isAlong = true;  // along x; otherwise along y
  Color32 tint;
};
