/*
 * Divides the world offset by the parent's scale; without a parent or positive scale, nothing
 * moves.
 */
#include "scenes/fingertip_offset.h"

void FingertipOffset::Place() {
  SceneObject* hand = gameObject->Parent();
  float scale = hand ? hand->WorldScale().x : 0;
  if (scale <= 0) return;
  gameObject->localPosition = {worldOffset.x / scale - tipInPicture.x, worldOffset.y / scale - tipInPicture.y, 0};
}
