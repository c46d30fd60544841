/*
 * Checks that tapping a held block while rotation is on turns it into the next template of its
 * group with a short swing. Each test deals template 13, switches isRotate on and taps, then
 * compares the squares' local positions with those of template 14. One test lets the swing finish,
 * the other picks the block up during it.
 */
#include "effects/quarter_turn.h"

#include <gtest/gtest.h>

#include "effects_fixture.h"

namespace {
constexpr int L4 = 13;  // first of a four-member group

class QuarterTurnTest : public EffectsGame {
 protected:
  void TapHolder(int holder) {
    Vec2 at = driver->ToScreen(HolderBlock(holder)->WorldPosition());
    driver->PointerDownScreen(at);
    driver->PointerUpScreen(at);
  }
  // The squares' places on the template the block was copied from.
  std::vector<Vec3> TemplatePlaces(int blockID) {
    std::vector<Vec3> places;
    // The rotate button is a child too but not a square. The order of children counts, as the
    // lists are compared place by place.
    for (auto& child : Board().blocks[blockID]->Children())
      if (child->Name() != "RotateButton") places.push_back(child->localPosition);
    return places;
  }
  std::vector<Vec3> Places(SceneObject* block) {
    std::vector<Vec3> places;
    for (auto& child : block->Children())
      if (child->Name() != "RotateButton") places.push_back(child->localPosition);
    return places;
  }
};
}  // namespace

TEST_F(QuarterTurnTest, TurnedBlockSwingsIntoTheSameShapeItWouldHaveWithoutTheSwing) {
  OpenGame();
  PutBlock(0, L4, 2);
  Board().isRotate = true;
  TapHolder(0);
  driver->Step();
  // Later lines dereference the dealt block, so an empty holder ends the test here.
  ASSERT_NE(Dealt(0), nullptr);
  ASSERT_EQ(Dealt(0)->blockID, L4 + 1);
  std::vector<Vec3> home = TemplatePlaces(L4 + 1);
  EXPECT_NE(Places(HolderBlock(0)), home) << "mid-swing the squares are on their way";
  driver->Advance(0.3);
  EXPECT_EQ(Places(HolderBlock(0)), home);
  EXPECT_EQ(Dealt(0)->colorID, 2);
}

TEST_F(QuarterTurnTest, BlockPickedUpMidSwingIsWholeAtOnce) {
  OpenGame();
  PutBlock(1, L4, 2);
  Board().isRotate = true;
  TapHolder(1);
  SceneObject* block = HolderBlock(1);
  driver->PointerDown(block->WorldPosition());
  driver->PointerMove(block->WorldPosition() + Vec3{0, 0.3f, 0});
  // A single step: after one step without a drag the squares are still off their places, so being
  // home here is the pick-up's doing.
  driver->Step();
  EXPECT_EQ(Places(block), TemplatePlaces(L4 + 1)) << "the drag aims with the anchor square";
  driver->PointerUp(block->WorldPosition());
}
