#pragma once
#include <string>

#include "platform/component.h"

class DealtBlock;

// Turns the player's touch into the board's drag operations on the holder
// block it sits on, and flies the block with the finger and back.
class BlockHandeler : public ComponentOf<BlockHandeler> {
 public:
  Vec3 startPosition;
  float paddingBottom = 0;
  SceneObject* firstBlock = nullptr;   // non-owning; the anchor square (first child)
  ObjectRef hittingSlot;  // what the anchor was over at the last move; kept between drags
  static inline ObjectRef item;  // the block being dragged, or none

  void Awake() override;
  bool ReceivesPointer() const override { return true; }
  void OnPointerDown(const PointerEvent& event) override;
  void OnBeginDrag(const PointerEvent& event) override;
  void OnDrag(const PointerEvent& event) override;
  void OnPointerUp(const PointerEvent& event) override;
  void OnEndDrag(const PointerEvent& event) override;
  void ResetToHolder();

 private:
  void InitDrag();
  void FollowFinger(float lift);
  // The board's record of this block, on the same object.
  const DealtBlock& Dealt() const;
  std::string Trace(const std::string& event) const;
};
