/*
 * Converts between screen pixels and world units with one scale, PixelsPerWorldUnit, taking the
 * camera's position as the middle of the screen.
 */
#include "platform/camera.h"

#include <cmath>

#include "platform/engine.h"

float Camera::Aspect() const {
  DeviceInfo& d = Engine::Current().Device();
  return d.height > 0 ? float(d.width) / float(d.height) : 1;
}

float Camera::PixelsPerWorldUnit() const {
  // The view is twice orthographicSize high: 1000 pixels at size 5 give 100 pixels a unit.
  return float(Engine::Current().Device().height) / (orthographicSize * 2);
}

Vec3 Camera::ScreenToWorldPoint(Vec2 screen) const {
  DeviceInfo& d = Engine::Current().Device();
  float ppu = PixelsPerWorldUnit();
  Vec3 origin = gameObject->WorldPosition();
  // Screen y grows downwards and world y upwards, hence the reversed subtraction for y.
  return {origin.x + (screen.x - d.width / 2.f) / ppu, origin.y + (d.height / 2.f - screen.y) / ppu, 0};
}

Vec2 Camera::WorldToScreenPoint(Vec3 world) const {
  DeviceInfo& d = Engine::Current().Device();
  float ppu = PixelsPerWorldUnit();
  Vec3 origin = gameObject->WorldPosition();
  return {d.width / 2.f + (world.x - origin.x) * ppu, d.height / 2.f - (world.y - origin.y) * ppu};
}

PixelRect Camera::ScreenRect(const SceneObject& object) const {
  Vec2 centre = WorldToScreenPoint(object.WorldPosition());
  Vec3 scale = object.WorldScale();
  float ppu = PixelsPerWorldUnit();
  // A mirrored object has a negative scale; fabs keeps its width and height from turning negative.
  float w = std::fabs(object.size.x * scale.x * ppu), h = std::fabs(object.size.y * scale.y * ppu);
  return {centre.x - w / 2, centre.y - h / 2, w, h};
}
