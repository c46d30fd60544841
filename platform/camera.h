#pragma once
#include "platform/component.h"

// An orthographic camera looking at the world's origin plane. Screen positions
// are pixels of the game screen with the origin at the top left.
class Camera : public ComponentOf<Camera> {
 public:
  float orthographicSize = 5;  // half the view height in world units
  float Aspect() const;        // width over height of the game screen
  Vec3 ScreenToWorldPoint(Vec2 screen) const;
  Vec2 WorldToScreenPoint(Vec3 world) const;
  float PixelsPerWorldUnit() const;
};
