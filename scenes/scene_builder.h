#pragma once
#include <string>

#include "shell/object_builder.h"

// Small helpers the scene descriptions are written with.
namespace build {
// Drawing layers above the interface root's own: the tutorial's hand (above
// the block it lifts), the clear's banner and score label (above the sweeps,
// which are drawn with the board), then the modal panels.
inline constexpr int HAND_LAYER = 4;
inline constexpr int EFFECT_TEXT_LAYER = 5;
inline constexpr int PANEL_LAYER = 10;

// Keeps the object at its place relative to an edge of the screen (see Anchor).
SceneObject* Anchored(SceneObject* object, Anchor::Edge edge);
// A modal panel: a dimmed backdrop over the whole screen that catches taps, and
// a content child at scale 0.
SceneObject* Panel(SceneObject* parent, const std::string& name, Vec2 contentSize);
// The scene's interface root: the canvas tagged "Canvas", scaled to the
// screen, with the full-screen background as its first child.
SceneObject* ScreenCanvas();
}  // namespace build
