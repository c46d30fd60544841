/*
 * Builds interface objects in code from a few layered helpers. Object creates and places a scene
 * object, Picture adds an image to an existing one, Label creates a text object of its own, and
 * ButtonObject combines them into a button. The returned pointers let the caller adjust the parts
 * further.
 */
#include "shell/object_builder.h"

#include "shell/touch_size.h"

namespace build {
SceneObject* Object(const std::string& name, SceneObject* parent, Vec2 position, Vec2 size) {
  SceneObject* o = Engine::Current().CreateObject(name, parent);
  o->SetAnchoredPosition(position);
  o->size = size;
  return o;
}

const Sprite* SpriteNamed(const std::string& name) { return Engine::Current().GetAssets().FindSprite(name); }

Image* Picture(SceneObject* object, const std::string& sprite, Color32 tint, bool catchesHits) {
  auto* image = object->AddComponent<Image>();
  image->sprite = SpriteNamed(sprite);
  image->color = tint;
  image->raycastTarget = catchesHits;
  return image;
}

Text* Label(SceneObject* parent, const std::string& name, const std::string& text, float fontSize, Vec2 position,
            Color32 color, bool bold) {
  // The box follows the font size, not the text's length: size 40 gives 480 by 56.
  SceneObject* o = Object(name, parent, position, {fontSize * 12, fontSize * 1.4f});
  auto* label = o->AddComponent<Text>();
  label->text = text;
  label->fontSize = fontSize;
  label->color = color;
  label->bold = bold;
  return label;
}

Button* ButtonObject(SceneObject* parent, const std::string& name, const std::string& sprite, const std::string& label,
                     Vec2 position, Vec2 size, std::function<void()> onClick) {
  SceneObject* o = Object(name, parent, position, size);
  Picture(o, sprite, Tints::OPAQUE, true);
  auto* button = o->AddComponent<Button>();
  button->AddListener(std::move(onClick));
  o->AddComponent<TouchSize>();
  // An empty label adds no text object; otherwise the font follows the button's height, so 100
  // high gives size 42.
  if (!label.empty()) Label(o, "Label", label, size.y * 0.42f, {0, 0}, {255, 255, 255, 255}, true);
  return button;
}
}  // namespace build
