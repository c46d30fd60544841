#include "effects/count_up.h"

#include <gtest/gtest.h>

#include <vector>

#include "app/scenario/finger.h"
#include "app/scenario/game_probe.h"
#include "game_fixture.h"
#include "platform/camera.h"

TEST(CountUp, RisesFromZeroFastThenSlowAndEndsOnTheTarget) {
  struct Case {
    int target;
    float elapsed;
    int expected;
  };
  const std::vector<Case> cases{
      {250, -0.3f, 0},  {250, 0, 0}, {250, 0.6f, 218},  // seven eighths of the way at half the time
      {250, 1.2f, 250}, {250, 5, 250}, {1, 1.19f, 0},   {1, 1.2f, 1},
  };
  for (const Case& c : cases) EXPECT_EQ(CountUp::ValueAt(c.target, c.elapsed, 1.2f), c.expected) << c.elapsed;
}

class GameOverPanel : public GameTest {
 protected:
  SceneObject* Named(const std::string& name) { return GameProbe::FindObject(driver->GetEngine(), name); }
  void OpenWithBest(int best) {
    StoreNow().SetInt("bestScore", best);
    Relaunch();
    OpenGame();
  }
  // Ends the game with a score of one and goes on to the game-over panel.
  void EndTheGame() {
    PrepareLastMove();
    ASSERT_TRUE(Drag(0, 0, 0));
    driver->Advance(2.5);
    Finger(*driver).Click(Named("TapToContinue"));
  }
};

TEST_F(GameOverPanel, CountsTheFinalScoreUpAndOffersMenuPlayAgainAndShare) {
  OpenWithBest(40);
  EndTheGame();
  // What the player sees: the number while its label is on the screen.
  Camera& camera = *driver->GetEngine().MainCamera();
  Text& finalScore = LabelNamed("FinalScore");
  SceneObject* label = finalScore.gameObject;
  std::vector<std::string> shown;
  for (int frame = 0; frame < 150; ++frame) {
    driver->Step();
    PixelRect r = camera.ScreenRect(*label);
    bool isOnScreen = label->ActiveInHierarchy() && r.x >= 0 && r.x + r.width <= driver->GetEngine().Device().width;
    if (isOnScreen && (shown.empty() || shown.back() != finalScore.text)) shown.push_back(finalScore.text);
  }
  EXPECT_EQ(shown, (std::vector<std::string>{"0", "1"})) << "from 0 up to the score";
  GameProbe probe;
  Json dump = probe.Dump(driver->GetEngine(), driver->Audio());
  EXPECT_EQ(dump["gameOver"], Json({{"buttons", {"Menu", "Play Again", "Share"}}, {"newBest", ""}}));
  EXPECT_TRUE(dump["layout"]["controls"].contains("game-over-menu"));
  EXPECT_TRUE(dump["layout"]["controls"].contains("game-over-share"));
}

TEST_F(GameOverPanel, ANewBestShowsItsRibbonOnThePanel) {
  OpenWithBest(0);
  EndTheGame();
  driver->Advance(3);
  GameProbe probe;
  EXPECT_EQ(probe.Dump(driver->GetEngine(), driver->Audio())["gameOver"]["newBest"], "New best!");
}

TEST_F(GameOverPanel, MenuLeavesWithNothingSavedAndTheBestKept) {
  OpenGame();
  EndTheGame();
  driver->Advance(3);
  int best = StoreNow().GetInt("bestScore", -1);
  Finger(*driver).Click(Named("ButtonGameOverMenu"));
  driver->Advance(1);
  EXPECT_EQ(driver->GetEngine().ActiveScene()->Name(), "Main");
  EXPECT_EQ(StoreNow().GetInt("previousScore", -1), 0);
  EXPECT_EQ(StoreNow().GetString("previousSlot", "x"), "");
  EXPECT_EQ(StoreNow().GetString("previousBlocks", "x"), "");
  EXPECT_EQ(StoreNow().GetInt("bestScore", -1), best);
  GameProbe probe;
  EXPECT_EQ(probe.Dump(driver->GetEngine(), driver->Audio())["menu"]["play"], "Play") << "no game to continue";
}

// The panel does not tell the result before the score has counted up to it:
// a best the game beat holds until the count passes it, then rises with it;
// a best it did not beat stands as it is.
TEST_F(GameOverPanel, TheBestCountsWithTheScoreWhenBeatenAndStandsWhenNot) {
  for (int best : {200, 400}) {
    SCOPED_TRACE("best " + std::to_string(best));
    StoreNow().SetInt("previousScore", 249);  // a game to resume, one square from 250
    OpenWithBest(best);
    EndTheGame();
    Text& finalScore = LabelNamed("FinalScore");
    Text& finalBest = LabelNamed("FinalBest");
    int counted = 0;
    for (int frame = 0; frame < 240; ++frame) {
      driver->Step();
      if (!finalScore.gameObject->ActiveInHierarchy()) continue;
      int score = std::stoi(finalScore.text);
      counted += score > 0 && score < 250;
      EXPECT_EQ(std::stoi(finalBest.text), std::max(best, score)) << "at frame " << frame;
    }
    EXPECT_GT(counted, 10) << "the score counted up";
    EXPECT_EQ(finalBest.text, std::to_string(std::max(best, 250)));
  }
}

TEST_F(GameOverPanel, TheFinalScoreHoldsAtZeroForItsDelayThenCountsUpToTheScore) {
  StoreNow().SetInt("previousScore", 249);  // a game to resume, one square from 250
  OpenWithBest(400);
  EndTheGame();
  Engine& engine = driver->GetEngine();
  Text& finalScore = LabelNamed("FinalScore");
  const CountUp& count = *finalScore.gameObject->GetComponent<CountUp>();
  // From the frame the count shows 0 (the panel is up) to its first rise and its end.
  double startedAt = -1, firstRise = -1, endedAt = -1;
  int last = 0;
  for (int frame = 0; frame < 240 && endedAt < 0; ++frame) {
    driver->Step();
    int shown = std::stoi(finalScore.text);
    if (startedAt < 0 && shown == 0) startedAt = engine.Time();
    if (startedAt < 0) continue;
    EXPECT_GE(shown, last) << "it only counts up";
    last = shown;
    if (shown > 0 && firstRise < 0) firstRise = engine.Time();
    if (shown == 250) endedAt = engine.Time();
  }
  ASSERT_GE(startedAt, 0) << "the count began";
  double frame = 1.0 / 60;
  EXPECT_NEAR(firstRise - startedAt, count.delay, 2 * frame) << "0 for the delay, then the count";
  EXPECT_NEAR(endedAt - startedAt, count.delay + count.seconds, 2 * frame);
}
