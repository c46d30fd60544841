/*
 * Refits the picture when the screen version or the parent's world scale differs from the last
 * fit. Fit records both, but not when there is no main camera, so a pending change is tried again
 * next frame.
 */
#include "shell/full_screen.h"

#include "platform/camera.h"
#include "platform/engine.h"
#include "platform/screen_fit.h"

namespace {
Vec3 ParentScale(const SceneObject& o) { return o.Parent() ? o.Parent()->WorldScale() : Vec3{1, 1, 1}; }
}  // namespace

void FullScreen::Update() {
  if (fittedFor != Engine::Current().ScreenVersion() || fittedParentScale != ParentScale(*gameObject)) Fit();
}

void FullScreen::Fit() {
  Engine& engine = Engine::Current();
  Camera* camera = engine.MainCamera();
  if (!camera) return;
  fittedFor = engine.ScreenVersion();
  // Kept from before the first fit, because scaling the last result again would compound: a factor
  // of 2 applied twice would give 4.
  if (!hasUnfittedScale) {
    unfittedScale = gameObject->localScale;
    hasUnfittedScale = true;
  }
  // orthographicSize is half the view's height: 5 at an aspect of 0.5 gives a view 5 wide and 10
  // high.
  float viewHeight = 2 * camera->orthographicSize;
  float viewWidth = viewHeight * camera->Aspect();
  // The picture's size at scale 1: its rectangle in the parent's units.
  Vec3 parentScale = fittedParentScale = ParentScale(*gameObject);
  Vec2 picture{gameObject->size.x * parentScale.x, gameObject->size.y * parentScale.y};
  float factor = CoverFactor({viewWidth, viewHeight}, picture);
  gameObject->SetWorldPosition({0, 0, 0});
  gameObject->localScale = {unfittedScale.x * factor, unfittedScale.y * factor, 0};
}
