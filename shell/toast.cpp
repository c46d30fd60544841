/*
 * Shows a message by copying a template, sliding the copy in and scheduling its removal in the
 * same call, so nothing has to track it afterwards.
 */
#include "shell/toast.h"

#include "platform/engine.h"
#include "platform/tween.h"
#include "platform/ui.h"

namespace {
constexpr Vec2 SHOWN_AT{0, -200};
constexpr float SLIDE_SECONDS = 0.5f;
}  // namespace

void Toast::ShowMessage(const std::string& message, Position /*position*/, float duration) {
  Engine& engine = Engine::Current();
  SceneObject* original = engine.GetAssets().LoadTemplate("Message");
  Text* text = original ? original->Child(0)->Child(0)->GetComponent<Text>() : nullptr;
  if (!text) {
    engine.GetLog().Error("Message template not found!");
    return;
  }
  text->text = message;
  // No parent: the template carries its own drawing layer.
  SceneObject* copy = engine.Instantiate(*original);
  Tween::Anchor(copy->Child(0), SHOWN_AT, SLIDE_SECONDS);
  // The time runs from here and includes the slide: a duration of 2 leaves about 1.5 s at rest.
  engine.Destroy(copy, duration);
}
