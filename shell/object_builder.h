#pragma once
#include <functional>
#include <string>

#include "platform/engine.h"
#include "platform/ui.h"

// The small helpers interface objects are written with, by the scenes and by
// the views that draw over every scene.
namespace build {
SceneObject* Object(const std::string& name, SceneObject* parent, Vec2 position = {}, Vec2 size = {100, 100});
Image* Picture(SceneObject* object, const std::string& sprite, Color32 tint = Tints::OPAQUE, bool catchesHits = false);
Text* Label(SceneObject* parent, const std::string& name, const std::string& text, float fontSize, Vec2 position,
            Color32 color = {236, 240, 248, 255}, bool bold = false);
Button* ButtonObject(SceneObject* parent, const std::string& name, const std::string& sprite, const std::string& label,
                     Vec2 position, Vec2 size, std::function<void()> onClick);
const Sprite* SpriteNamed(const std::string& name);
}  // namespace build
