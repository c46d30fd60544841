#include "tutorial/first_help.h"

#include <gtest/gtest.h>

#include "platform/headless/headless_driver.h"
#include "platform/ui.h"

namespace {
// A hand and a block at (1, -2) in world units, no interface scaling between.
class FirstHelpTest : public ::testing::Test {
 protected:
  void SetUp() override {
    engine.RegisterScene("Hand", [&](Scene&) {
      help = engine.CreateObject("Helper")->AddComponent<FirstHelp>();
      hand = engine.CreateObject("Hand");
      block = engine.CreateObject("Block");
      block->localPosition = {1, -2, 0};
      help->handImage = hand;
      help->firstBlock = ObjectRef(block);
    });
    driver.OpenScene("Hand");
  }
  // Aims at (0, 0) and starts the loop.
  void Start() {
    help->secondPosition = {0, 0};
    help->InitHelp();
    help->StartHelp();
  }
  void ExpectHandAt(float x, float y) {
    Vec3 at = hand->WorldPosition();
    EXPECT_NEAR(at.x, x, 1e-3) << "at " << engine.Time() << " s";
    EXPECT_NEAR(at.y, y, 1e-3) << "at " << engine.Time() << " s";
  }
  HeadlessDriver driver;
  Engine& engine = driver.GetEngine();
  FirstHelp* help = nullptr;
  SceneObject* hand = nullptr;
  SceneObject* block = nullptr;
};
}  // namespace

TEST_F(FirstHelpTest, CyclesBetweenBesideTheBlockAndTheShiftedTargetEveryThreeSeconds) {
  Start();
  ExpectHandAt(1.2f, -2.2f);
  driver.Advance(0.5);
  ExpectHandAt(1.2f, -2.2f);  // still beside the block for half a second
  driver.Advance(1);
  ExpectHandAt(0.5f, -0.4f);
  driver.Advance(1);
  ExpectHandAt(0.5f, -0.4f);  // a second at the target
  driver.Advance(0.5);
  ExpectHandAt(1.2f, -2.2f);
  driver.Advance(1.5);
  ExpectHandAt(0.5f, -0.4f);  // the second cycle
  Canvas* layer = block->GetComponent<Canvas>();
  ASSERT_NE(layer, nullptr);
  EXPECT_TRUE(layer->overrideSorting);
  EXPECT_EQ(layer->sortingOrder, 3) << "the block is drawn above the board and the other holders";
}

TEST_F(FirstHelpTest, InitHelpShiftsTheTargetItFinds) {
  help->secondPosition = {0, 0};
  help->InitHelp();
  help->InitHelp();
  EXPECT_NEAR(help->secondPosition.x, 1.0f, 1e-5);
  EXPECT_NEAR(help->secondPosition.y, -0.8f, 1e-5);
}

TEST_F(FirstHelpTest, StopParksTheHandAtTheStartAndNothingMovesAfter) {
  Start();
  driver.Advance(1);  // halfway out
  help->StopHelp();
  ExpectHandAt(1.2f, -2.2f);
  driver.Advance(4);
  ExpectHandAt(1.2f, -2.2f);
  EXPECT_FALSE(help->IsLooping());
}

TEST_F(FirstHelpTest, StartingAgainRestartsTheOneLoop) {
  Start();
  driver.Advance(1);  // halfway out
  help->StartHelp();
  ExpectHandAt(1.2f, -2.2f);
  // A second loop beside the first would go on moving the hand here.
  driver.Advance(0.4);
  ExpectHandAt(1.2f, -2.2f);
  driver.Advance(1.1);
  ExpectHandAt(0.5f, -0.4f);
  driver.Advance(1.5);
  ExpectHandAt(1.2f, -2.2f);
}
