#pragma once
#include <string>

#include "platform/component.h"

class DealtBlock;

// Turns the pointer's events into the board's drag operations on the holder
// block it sits on, each with the event's own position, and flies the block
// back to its holder when the board refuses the drop.
class BlockHandeler : public ComponentOf<BlockHandeler> {
 public:
  Vec3 startPosition;
  SceneObject* firstBlock = nullptr;   // non-owning; the anchor square (first child)
  ObjectRef hittingSlot;  // what the anchor was over at the last move; kept between drags

  void Awake() override;
  bool ReceivesPointer() const override { return true; }
  void OnPointerDown(const PointerEvent& event) override;
  void OnBeginDrag(const PointerEvent& event) override;
  void OnDrag(const PointerEvent& event) override;
  void OnPointerUp(const PointerEvent& event) override;
  void OnEndDrag(const PointerEvent& event) override;
  void ResetToHolder();

 private:
  void InitDrag(const PointerEvent& event);
  // The board's record of this block, on the same object.
  const DealtBlock& Dealt() const;
  std::string Trace(const std::string& event) const;
};
