#include "platform/screen_fit.h"

#include <cmath>
#include <cstdint>

GameViewport FitPortrait(int outputWidth, int outputHeight) {
  if (outputWidth <= 0 || outputHeight <= 0) return {};
  // Integer cross-multiplication keeps an exact 9:16 output untouched.
  bool isTooWide = int64_t(outputWidth) * PORTRAIT_HEIGHT > int64_t(outputHeight) * PORTRAIT_WIDTH;
  GameViewport v;
  if (isTooWide) {
    v.height = outputHeight;
    v.width = int(std::lround(double(outputHeight) * PORTRAIT_WIDTH / PORTRAIT_HEIGHT));
  } else {
    v.width = outputWidth;
    v.height = int(std::lround(double(outputWidth) * PORTRAIT_HEIGHT / PORTRAIT_WIDTH));
  }
  v.x = (outputWidth - v.width) / 2;
  v.y = (outputHeight - v.height) / 2;
  return v;
}

ScreenMapping ScreenMapping::For(Vec2 windowSize, Vec2 outputSize) {
  return {windowSize, outputSize, FitPortrait(int(outputSize.x), int(outputSize.y))};
}

Vec2 ScreenMapping::WindowToGame(Vec2 p) const {
  float sx = windowSize.x > 0 ? outputSize.x / windowSize.x : 1;
  float sy = windowSize.y > 0 ? outputSize.y / windowSize.y : 1;
  return {p.x * sx - viewport.x, p.y * sy - viewport.y};
}

Vec2 ScreenMapping::GameToWindow(Vec2 p) const {
  float sx = outputSize.x > 0 ? windowSize.x / outputSize.x : 1;
  float sy = outputSize.y > 0 ? windowSize.y / outputSize.y : 1;
  return {(p.x + viewport.x) * sx, (p.y + viewport.y) * sy};
}
