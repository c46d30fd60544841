#include <gtest/gtest.h>

#include "game_fixture.h"
#include "input/block_handeler.h"
#include "input/finger_path.h"

namespace {
class DragByEvent : public GameTest {};
}  // namespace

// Each drag event carries its position, and the drag goes by it alone: an
// event that reaches the block away from where the touch was last seen puts
// the block, its preview and then its drop where that event says.
TEST_F(DragByEvent, TheHeldBlockItsPreviewAndItsDropFollowTheEventsOwnPosition) {
  SKIP_UNLESS_TEN_BY_TEN();
  OpenGame();
  PutBlock(1, DOT, 3);
  BoardManager& board = Board();
  SceneObject* block = HolderBlock(1);
  Finger finger(*driver);
  ASSERT_TRUE(finger.Drag(1, 2, 2, false));
  ASSERT_TRUE(board.isDragging);
  ASSERT_EQ(board.shadow.size(), 1u);
  ASSERT_EQ(board.shadow[0], &Cell(2, 2));

  Vec3 anchorOffset = board.blocks[DOT]->Child(0)->localPosition * block->Root()->WorldScale().x;
  Vec3 target = Cell(6, 7).gameObject->WorldPosition();
  Vec3 pointer = FingerForAnchor(target, anchorOffset, board.paddingBottom);
  block->GetComponent<BlockHandeler>()->OnDrag(PointerEvent{driver->ToScreen(pointer), pointer});
  Vec3 anchor = block->Child(0)->WorldPosition();
  EXPECT_NEAR(anchor.x, target.x, 0.01f);
  EXPECT_NEAR(anchor.y, target.y, 0.01f);
  ASSERT_EQ(board.shadow.size(), 1u);
  EXPECT_EQ(board.shadow[0], &Cell(6, 7));

  finger.Release();
  driver->Step();
  EXPECT_EQ(BoardRows()[6][7], '3');
  EXPECT_EQ(BoardRows()[2][2], '.');
}
