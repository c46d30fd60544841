/*
 * Does the arithmetic that fits pointer positions, the interface, pictures and the desktop window
 * to a screen. Each function works only from its arguments or the mapping's two sizes and keeps
 * nothing between calls, so their order does not matter. Where a divisor could be zero or less,
 * the result falls back to a factor of 1 or the unscaled distance.
 */
#include "platform/screen_fit.h"

#include <algorithm>
#include <cmath>

Vec2 ScreenMapping::WindowToGame(Vec2 p) const {
  float sx = windowSize.x > 0 ? outputSize.x / windowSize.x : 1;
  float sy = windowSize.y > 0 ? outputSize.y / windowSize.y : 1;
  return {p.x * sx, p.y * sy};
}

Vec2 ScreenMapping::GameToWindow(Vec2 p) const {
  float sx = outputSize.x > 0 ? windowSize.x / outputSize.x : 1;
  float sy = outputSize.y > 0 ? windowSize.y / outputSize.y : 1;
  return {p.x * sx, p.y * sy};
}

float InterfacePixelsPerUnit(Vec2 screen, Vec2 reference, float match) {
  if (screen.x <= 0 || screen.y <= 0 || reference.x <= 0 || reference.y <= 0) return 1;
  float logWidth = std::log2(screen.x / reference.x);
  float logHeight = std::log2(screen.y / reference.y);
  // With match 0.5, a screen twice the reference width and of equal height gives logs 1 and 0, a
  // blend of 0.5 and a factor of about 1.41.
  return std::exp2(Lerp(logWidth, logHeight, match));
}

float MatchByShape(Vec2 screen, Vec2 reference) {
  // Cross-multiplied, so an exact reference shape is not decided by rounding.
  return double(screen.x) * reference.y > double(screen.y) * reference.x ? 1.f : 0.f;
}

float CoverFactor(Vec2 view, Vec2 picture) {
  if (picture.x <= 0 || picture.y <= 0) return 1;
  return std::max(view.x / picture.x, view.y / picture.y);
}

float SlideReach(float distance, float extent, float referenceExtent) {
  if (referenceExtent <= 0 || extent <= referenceExtent) return distance;
  return distance * (extent / referenceExtent);
}

SafeArea FitWindow(const SafeArea& usable, int requestedWidth, int requestedHeight) {
  bool isChosen = requestedWidth <= 0 || requestedHeight <= 0;
  // A chosen window takes the interface's own shape and as much room as it may.
  float width = isChosen ? 9 : float(requestedWidth), height = isChosen ? 16 : float(requestedHeight);
  float room = isChosen ? WINDOW_SHARE : 1;
  float scale = std::min(room * usable.width / width, room * usable.height / height);
  if (!isChosen) scale = std::min(scale, 1.f);
  // Rounding down keeps the window within its room, and 1 is the least side. With no request, a
  // usable 1920 by 1080 gives scale min(192, 60.75), so a window of 546 by 972 placed at (687,
  // 54).
  width = std::max(1.f, std::floor(width * scale)), height = std::max(1.f, std::floor(height * scale));
  return {usable.x + std::floor((usable.width - width) / 2), usable.y + std::floor((usable.height - height) / 2), width,
          height};
}

float TouchTargetPixels(float dpi) { return 0.275f * std::max(dpi, 0.f); }
