#include <gtest/gtest.h>

#include "app/scenario/finger.h"
#include "game_fixture.h"
#include "services/ad.h"

namespace {
constexpr int BOX2 = 0, L4 = 13;  // a 2 by 2 box; the first of a four-member group

class RotateButtonRule : public GameTest {
 protected:
  void OpenWithRotations(int count) {
    StoreNow().SetInt("_rewardAmount", count);
    Relaunch();
    OpenGame();
  }
  void Hold(int a, int b, int c) {
    PutBlock(0, a);
    PutBlock(1, b);
    PutBlock(2, c);
  }
  bool IsUsable() { return Board().buttonRotate->interactable; }
  void TapRotate() {
    Finger(*driver).Click(Board().buttonRotate->gameObject);
    driver->Step();
  }
  int Rotations() { return Ad::Instance()->GetRewardAmount(); }
};
}  // namespace

// A turn that changes no holder block would spend a rotation for nothing: the
// button is off while only such blocks are held, and on again once one turns.
TEST_F(RotateButtonRule, OffWhileNoHolderBlockChangesUnderATurn) {
  OpenWithRotations(3);
  struct Case {
    const char* held;
    int a, b, c;
    bool isUsable;
  };
  const Case cases[] = {
      {"a square and two boxes", DOT, BOX2, BOX3, false}, {"one L among them", DOT, L4, BOX3, true},
      {"three squares", DOT, DOT, DOT, false},    {"an L alone", L4, DOT, DOT, true},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.held);
    Hold(c.a, c.b, c.c);
    EXPECT_EQ(IsUsable(), c.isUsable);
  }
  Hold(DOT, BOX2, BOX3);
  TapRotate();
  EXPECT_EQ(Rotations(), 3) << "nothing spent";
  EXPECT_FALSE(Board().isRotate);

  PutBlock(1, L4);
  ASSERT_TRUE(IsUsable());
  TapRotate();
  EXPECT_TRUE(Board().isRotate);
  EXPECT_EQ(Rotations(), 2) << "the spending rule is otherwise unchanged";
}

// With no rotation left the button offers a video (here: tells why none can
// come), which brings rotations for later whatever the holders hold.
TEST_F(RotateButtonRule, AtNoneLeftTheOfferStandsWhateverIsHeld) {
  OpenWithRotations(0);
  driver->Advance(1);
  Hold(DOT, BOX2, BOX3);
  EXPECT_TRUE(IsUsable());
}
