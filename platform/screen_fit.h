#pragma once
#include "platform/device.h"
#include "platform/math.h"

// Fitting the game to whatever screen it runs on: how window points map to the
// pixels the game draws on, and the measures the interface lays itself out by.
// Pure functions; every front end shares them.

// How window coordinates (points) relate to the pixels the game draws on. On a
// high-DPI screen the drawable output has more pixels than the window has
// points. The game draws on the whole output.
struct ScreenMapping {
  Vec2 windowSize{1080, 1920};  // points
  Vec2 outputSize{1080, 1920};  // drawable pixels

  static ScreenMapping For(Vec2 windowSize, Vec2 outputSize) { return {windowSize, outputSize}; }
  Vec2 WindowToGame(Vec2 windowPoint) const;
  Vec2 GameToWindow(Vec2 gamePoint) const;
};

// Pixels per interface unit for a screen and a reference resolution, blended
// in log space between matching the width (match 0) and the height (match 1).
float InterfacePixelsPerUnit(Vec2 screen, Vec2 reference, float match);

// The blend that keeps the whole reference rectangle on the screen: match the
// width on a screen narrower than the reference (0), the height on a wider one (1).
float MatchByShape(Vec2 screen, Vec2 reference);

// The factor that makes a picture cover the view while keeping its proportions;
// in one direction it may overhang.
float CoverFactor(Vec2 view, Vec2 picture);

// A slide that leaves the reference screen at `distance` from the centre, scaled
// so that it still leaves a screen reaching `extent` from the centre where the
// reference reached `referenceExtent`. Never shorter than `distance`.
float SlideReach(float distance, float extent, float referenceExtent);

// Where a desktop window opens on a display whose usable area (the screen less
// its task bars) is `usable`, in the display's coordinates, centred on it. A
// requested size of 0 by 0 asks for the game's portrait shape, at most
// WINDOW_SHARE of the usable width and height, which leaves room for the
// window's frame; a requested size larger than the area is shrunk in
// proportion until it fits.
inline constexpr float WINDOW_SHARE = 0.9f;
SafeArea FitWindow(const SafeArea& usable, int requestedWidth = 0, int requestedHeight = 0);

// The smallest side a control may have to be met by a fingertip: 44 of a touch
// screen's CSS pixels, 0.275 inch, at the screen's density in dots per inch.
float TouchTargetPixels(float dpi);
