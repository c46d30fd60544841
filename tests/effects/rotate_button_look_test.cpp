/*
 * Checks how the rotate button looks as its state changes: plain with rotations to spend, lit and
 * glowing in rotate mode, and badged as a video offer once none is left. The tests store a
 * rotation count, relaunch, press the button with a finger and spend the rotation by dragging a
 * block. The second test also checks that the moving parts keep asking the engine for frames.
 */
#include "effects/rotate_button_look.h"

#include <gtest/gtest.h>

#include "app/scenario/finger.h"
#include "game_fixture.h"

class RotateButtonLookTest : public GameTest {
 protected:
  RotateButtonLook& Look() { return *Board().buttonRotate->gameObject->GetComponent<RotateButtonLook>(); }
  void OpenWithRotations(int count) {
    // The count has to be in the store before the relaunch, which opens the game with it.
    StoreNow().SetInt("_rewardAmount", count);
    Relaunch();
    OpenGame();
    driver->Step();
  }
};

TEST_F(RotateButtonLookTest, LitInRotateModeAndAnOfferWhenNoRotationIsLeft) {
  OpenWithRotations(1);
  EXPECT_FALSE(Look().face->ActiveSelf()) << "a plain button with rotations to spend";
  EXPECT_FALSE(Look().videoBadge->ActiveSelf());

  Finger(*driver).Click(Board().buttonRotate->gameObject);
  driver->Step();
  ASSERT_TRUE(Board().isRotate);
  ASSERT_FALSE(Board().buttonRotate->interactable);
  EXPECT_TRUE(Look().face->ActiveSelf()) << "the mode is on, though the button cannot be pressed";
  EXPECT_TRUE(Look().glow->ActiveSelf());
  EXPECT_FALSE(Look().videoBadge->ActiveSelf());
  // Kept as a value, because the same face is shown again later for the offer.
  Color32 activeFace = Look().face->GetComponent<Image>()->color;

  // The last rotation is spent: once the mode ends the button offers a video.
  ASSERT_TRUE(Drag(0, 0, 0) || Drag(1, 0, 0) || Drag(2, 0, 0) || Drag(0, 9, 9));
  driver->Step();
  ASSERT_FALSE(Board().isRotate);
  EXPECT_TRUE(Look().videoBadge->ActiveSelf());
  EXPECT_TRUE(Look().face->ActiveSelf());
  EXPECT_FALSE(Look().glow->ActiveSelf());
  EXPECT_NE(Look().face->GetComponent<Image>()->color, activeFace) << "an offer does not look like the mode";
}

// The glow and the pulse move in an Update, where the frame loop cannot see
// them: they ask for their frames, or an idle loop would leave them standing.
TEST_F(RotateButtonLookTest, TheGlowAndTheGainPulseAskForTheirFrames) {
  OpenWithRotations(1);
  Engine& engine = driver->GetEngine();
  Finger(*driver).Click(Board().buttonRotate->gameObject);
  for (int frame = 0; frame < 40; ++frame) {
    driver->Step();
    ASSERT_TRUE(Look().glow->ActiveSelf());
    // The glow may wait one ambient frame but no longer; the small margin absorbs rounding.
    ASSERT_LE(engine.SecondsUntilWork(), engine.AmbientFrameSeconds() + 1e-9) << "frame " << frame;
  }
  Vec3 glowBefore = Look().glow->localScale;
  driver->Advance(0.2);
  EXPECT_NE(Look().glow->localScale.x, glowBefore.x) << "the glow pulses";

  ASSERT_TRUE(Drag(0, 0, 0) || Drag(1, 0, 0) || Drag(2, 0, 0) || Drag(0, 9, 9));
  driver->Advance(1);
  // The reward is handed straight to the board, so no advert has to load or play.
  Board().RewardVideoRewarded(AdReward{2, "rotations"});
  driver->Step(2);
  ASSERT_GT(Board().buttonRotate->gameObject->localScale.x, 1) << "the gain pulses the button";
  for (int frame = 0; frame < 30; ++frame) {
    // Zero means that work is due now: the short pulse wants each frame, where the glow above
    // settles for the ambient rate.
    EXPECT_EQ(engine.SecondsUntilWork(), 0) << "frame " << frame << " of the pulse";
    driver->Step();
  }
}
