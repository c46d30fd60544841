#include "shell/full_screen.h"

#include "platform/camera.h"
#include "platform/engine.h"

void FullScreen::Awake() {
  Camera* camera = Engine::Current().MainCamera();
  if (!camera) return;
  float viewHeight = 2 * camera->orthographicSize;
  float viewWidth = viewHeight * camera->Aspect();
  // The picture's size at scale 1: its rectangle in the parent's units.
  Vec3 parentScale = gameObject->Parent() ? gameObject->Parent()->WorldScale() : Vec3{1, 1, 1};
  float pictureWidth = gameObject->size.x * parentScale.x, pictureHeight = gameObject->size.y * parentScale.y;
  float factor = viewWidth >= viewHeight ? viewWidth / pictureWidth : viewHeight / pictureHeight;
  gameObject->SetWorldPosition({0, 0, 0});
  Vec3 s = gameObject->localScale;
  gameObject->localScale = {s.x * factor, s.y * factor, 0};
}
