#pragma once
#include "platform/math.h"

// The game screen inside the drawable output: the largest 9:16 rectangle,
// centred, so a resized window keeps the portrait layout with bars around it.
struct GameViewport {
  int x = 0, y = 0, width = 0, height = 0;
  bool operator==(const GameViewport&) const = default;
};

inline constexpr int PORTRAIT_WIDTH = 9;
inline constexpr int PORTRAIT_HEIGHT = 16;

GameViewport FitPortrait(int outputWidth, int outputHeight);

// How window coordinates (points) relate to game-screen pixels. On a high-DPI
// screen the drawable output has more pixels than the window has points.
struct ScreenMapping {
  Vec2 windowSize{1080, 1920};  // points
  Vec2 outputSize{1080, 1920};  // drawable pixels
  GameViewport viewport{0, 0, 1080, 1920};

  static ScreenMapping For(Vec2 windowSize, Vec2 outputSize);
  Vec2 WindowToGame(Vec2 windowPoint) const;
  Vec2 GameToWindow(Vec2 gamePoint) const;
};
