#pragma once
#include "platform/component.h"

// Keeps the hand picture placed so that its fingertip stays a fixed world
// offset from the hand's own position, whatever the interface's scale: the
// hand's path ends that far beside the cell it points at.
class FingertipOffset : public ComponentOf<FingertipOffset> {
 public:
  Vec2 worldOffset;   // from the hand's position to the fingertip, in world units
  Vec2 tipInPicture;  // the fingertip from the picture's centre, in interface units
  void Start() override { Place(); }
  void Update() override { Place(); }
  void Place();
};
