#pragma once
#include "platform/component.h"

// A rectangle of the screen in pixels, origin at the top left.
struct PixelRect {
  float x = 0, y = 0, width = 0, height = 0;
};

// An orthographic camera looking at the world's origin plane. Screen positions
// are pixels of the game screen with the origin at the top left.
class Camera : public ComponentOf<Camera> {
 public:
  float orthographicSize = 5;  // half the view height in world units
  float Aspect() const;        // width over height of the game screen
  Vec3 ScreenToWorldPoint(Vec2 screen) const;
  Vec2 WorldToScreenPoint(Vec3 world) const;
  float PixelsPerWorldUnit() const;
  // Where the object's rectangle (its size at its world scale) shows on screen.
  PixelRect ScreenRect(const SceneObject& object) const;
};
