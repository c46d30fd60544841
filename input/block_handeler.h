#pragma once
#include <string>
#include <vector>

#include "platform/component.h"

// Turns the player's touch into dragging the holder block it sits on.
class BlockHandeler : public ComponentOf<BlockHandeler> {
 public:
  std::vector<std::string> type{"line", "horizontal"};
  int totalBlocks = 0;
  int blockID = 0;
  std::string group;
  Vec3 startPosition;
  SceneObject* startParent = nullptr;  // non-owning; the holder the drag began in
  float paddingBottom = 0;
  int colorID = 0;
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
  void ShowRotateSign(bool shown);
  std::string Trace(const std::string& event) const;
};
