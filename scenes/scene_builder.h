#pragma once
#include <functional>
#include <string>

#include "platform/engine.h"
#include "platform/ui.h"

// Small helpers the scene descriptions are written with.
namespace build {
// Drawing layers above the interface root's own: the tutorial's hand (above
// the block it lifts), the clear's banner and score label (above the sweeps,
// which are drawn with the board), then the modal panels.
inline constexpr int HAND_LAYER = 4;
inline constexpr int EFFECT_TEXT_LAYER = 5;
inline constexpr int PANEL_LAYER = 10;

SceneObject* Object(const std::string& name, SceneObject* parent, Vec2 position = {}, Vec2 size = {100, 100});
Image* Picture(SceneObject* object, const std::string& sprite, Color32 tint = Tints::OPAQUE, bool catchesHits = false);
Text* Label(SceneObject* parent, const std::string& name, const std::string& text, float fontSize, Vec2 position,
            Color32 color = {236, 240, 248, 255}, bool bold = false);
Button* ButtonObject(SceneObject* parent, const std::string& name, const std::string& sprite, const std::string& label,
                     Vec2 position, Vec2 size, std::function<void()> onClick);
// Keeps the object at its place relative to an edge of the screen (see Anchor).
SceneObject* Anchored(SceneObject* object, Anchor::Edge edge);
// A modal panel: a dimmed backdrop over the whole screen that catches taps, and
// a content child at scale 0.
SceneObject* Panel(SceneObject* parent, const std::string& name, Vec2 contentSize);
const Sprite* SpriteNamed(const std::string& name);
// The scene's interface root: the canvas tagged "Canvas", scaled to the
// screen, with the full-screen background as its first child.
SceneObject* ScreenCanvas();
}  // namespace build
