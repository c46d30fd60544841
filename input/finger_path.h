#pragma once
#include "platform/math.h"

// The finger position that puts the anchor square of a dragged block on
// `anchorTarget`: the inverse of the drag's lift rule (the block floats
// `paddingBottom` above the finger, plus a third of the finger's height above
// the world's horizontal axis). `anchorOffset` is the anchor square's offset
// from the block's position at board size.
inline Vec3 FingerForAnchor(Vec3 anchorTarget, Vec3 anchorOffset, float paddingBottom) {
  float lifted = anchorTarget.y - anchorOffset.y - paddingBottom;  // finger height plus the extra lift
  float fingerY = lifted <= 0 ? lifted : lifted * 3 / 4;
  return {anchorTarget.x - anchorOffset.x, fingerY, 0};
}
