/*
 * Turning points of two-step slides, chosen by comparing PositionFrom with PositionTo.
 */
#include "effects/animation_config.h"

float OpenOvershoot(const AnimationConfig& entry, float offset) {
  return entry.PositionTo + (entry.PositionFrom > entry.PositionTo ? -offset : offset);
}

float CloseBackAway(const AnimationConfig& entry, float offset) {
  if (entry.PositionFrom > entry.PositionTo) return -offset;
  // From -900 to -300 with offset 200: -100.
  if (entry.PositionFrom < 0 && entry.PositionTo < 0 && entry.PositionFrom < entry.PositionTo)
    return entry.PositionTo + offset;
  return offset;
}
