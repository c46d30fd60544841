/*
 * Opens the game with a chosen best score on record, drops four-square boxes and counts how often
 * the new-best ribbon comes up. OpenWithBest goes first, since the later steps need a running game
 * screen and known blocks in the holders. Each drop is then watched frame by frame, and the ribbon
 * is checked against the sound played with it.
 */
#include "effects/new_best_moment.h"

#include <gtest/gtest.h>

#include <algorithm>

#include "game_fixture.h"

namespace {
constexpr int BOX2 = 0;  // four squares, four points

class NewBestMomentTest : public GameTest {
 protected:
  void OpenWithBest(int best) {
    // Stored before the relaunch, so the next launch starts with this best.
    StoreNow().SetInt("bestScore", best);
    Relaunch();
    OpenGame();
    for (int h = 0; h < 3; ++h) PutBlock(h, BOX2, h);
  }
  SceneObject& Ribbon() {
    SceneObject* moment = GameProbe::FindObject(driver->GetEngine(), "NewBestMoment");
    if (!moment) throw std::runtime_error("no new-best moment on the game screen");
    return *moment->Child(0);
  }
  // Drops the holder's box, then watches the screen for a while: how often
  // the moment came up, and whether it was gone again by the end.
  int MomentsAfterDrop(int holder, int row, int col) {
    // Earlier sounds are dropped so that the count below covers this drop alone.
    driver->Audio().ClearPlayed();
    EXPECT_TRUE(Drag(holder, row, col));
    int moments = 0;
    bool wasShown = false;
    for (int frame = 0; frame < 150; ++frame) {
      bool isShown = Ribbon().ActiveSelf();
      // Only the change from hidden to shown counts; a ribbon that stays up for many frames is one
      // moment.
      if (isShown && !wasShown) ++moments;
      wasShown = isShown;
      driver->Step();
    }
    EXPECT_FALSE(Ribbon().ActiveSelf()) << "the moment is short";
    const auto& played = driver->Audio().Played();
    EXPECT_EQ(std::count(played.begin(), played.end(), "new_best"), moments);
    return moments;
  }
};
}  // namespace

TEST_F(NewBestMomentTest, ShowsOnceAGameWhenTheScorePassesTheBest) {
  OpenWithBest(5);
  EXPECT_EQ(MomentsAfterDrop(0, 0, 0), 0) << "4 does not pass 5";
  EXPECT_EQ(MomentsAfterDrop(1, 0, 4), 1) << "8 does";
  EXPECT_EQ(Board().score, 8);
  EXPECT_EQ(MomentsAfterDrop(2, 4, 0), 0) << "once a game";
}

TEST_F(NewBestMomentTest, NoneForTheFirstGameNorForAResumedGameThatHadPassedItAlready) {
  struct Case {
    const char* what;
    int best, savedScore;
  };
  for (const Case& c : {Case{"the first game ever", 0, 0}, Case{"resumed after passing the best", 12, 12}}) {
    SCOPED_TRACE(c.what);
    // The second case must not inherit the best score that the first one reached.
    FreshInstall();
    StoreNow().SetInt("previousScore", c.savedScore);
    StoreNow().SetString("previousSlot", c.savedScore ? "9-9=1" : "");
    OpenWithBest(c.best);
    ASSERT_EQ(Board().score, c.savedScore);
    EXPECT_EQ(MomentsAfterDrop(0, 0, 0), 0);
    // The drop takes 0 to 4 and 12 to 16, so a missing moment is not due to a low score.
    EXPECT_GT(Board().bestScore, c.best) << "the score did pass the best";
  }
}

TEST_F(NewBestMomentTest, TheNextGameHasAMomentOfItsOwn) {
  OpenWithBest(2);
  EXPECT_EQ(MomentsAfterDrop(0, 0, 0), 1);
  Board().Restart();
  driver->Advance(1);
  // The first game left a best of 4. The new one needs known boxes again, to reach 4 and then 8.
  for (int h = 0; h < 3; ++h) PutBlock(h, BOX2, h);
  EXPECT_EQ(MomentsAfterDrop(0, 0, 0), 0) << "4 only equals the best of 4";
  EXPECT_EQ(MomentsAfterDrop(1, 0, 4), 1);
}
