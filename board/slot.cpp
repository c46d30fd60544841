/*
 * Draws through the cell's own Image component, which must exist.
 */
#include "board/slot.h"

#include "platform/ui.h"

void Slot::Show(const Sprite* picture, Color32 tint) {
  auto* image = gameObject->GetComponent<Image>();
  image->sprite = picture;
  image->color = tint;
}
