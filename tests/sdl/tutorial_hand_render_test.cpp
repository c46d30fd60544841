#include <gtest/gtest.h>

#include <string>

#include "board/board_manager.h"
#include "board/slot.h"
#include "input/finger_path.h"
#include "offscreen_engine.h"
#include "platform/camera.h"
#include "scenes/game_content.h"
#include "tutorial/tutorial_boards.h"
#include "tutorial/tutorial_manager.h"

namespace {
constexpr Color32 SKIN{255, 236, 214, 255};  // the hand picture's colour

struct Size {
  int width, height;
};

class TutorialHandRender : public testing::TestWithParam<Size> {
 protected:
  TutorialHandRender() {
    RegisterGameContent(engine);
    engine.LoadScene("Game");
    engine.ApplyPendingSceneLoad();
  }
  void Seconds(double seconds) { shot.Step(int(seconds * 60 + 0.5)); }
  void Pointer(Input::PointerPhase phase, Vec3 world) {
    engine.GetInput().QueuePointer(phase, engine.MainCamera()->WorldToScreenPoint(world));
    shot.Step();
  }
  // Drags the holder's block until its anchor square is over the cell, and lets go.
  void Drag(int holder, Cell cell) {
    BoardManager& board = *BoardManager::Instance();
    SceneObject* block = board.HolderBlock(holder);
    ASSERT_NE(block, nullptr);
    Vec3 start = block->WorldPosition();
    Vec3 offset = block->Child(0)->localPosition * block->Root()->WorldScale().x;
    Vec3 end = FingerForAnchor(board.slots[cell.row][cell.col]->gameObject->WorldPosition(), offset, board.paddingBottom);
    Pointer(Input::PointerPhase::Down, start);
    for (int i = 1; i <= 12; ++i) Pointer(Input::PointerPhase::Move, Lerp(start, end, i / 12.f));
    Pointer(Input::PointerPhase::Up, end);
  }
  // What shows a little below the middle of the cell, along the pointing finger.
  Color32 UnderFingertip(Cell cell) {
    Slot* slot = BoardManager::Instance()->slots[cell.row][cell.col];
    Vec3 at = slot->gameObject->WorldPosition();
    return shot.PixelAt({at.x, at.y - 0.08f, 0});
  }

  OffscreenEngine shot{GetParam().width, GetParam().height};
  Engine& engine = shot.GetEngine();
};
}  // namespace

// On each board the hand is drawn above the board, the holders and the block
// it lifts, and at the end of its slide its fingertip rests on the step's cell.
TEST_P(TutorialHandRender, TheFingertipRestsOnEachBoardsFirstTarget) {
  std::string size = std::to_string(GetParam().width) + "x" + std::to_string(GetParam().height);
  TutorialManager& tutorial = *TutorialManager::Instance();
  for (int board = 1; board <= 3; ++board) {
    SCOPED_TRACE("board " + std::to_string(board));
    Seconds(1.1);  // the board's blocks pop in, then the hand shows
    ASSERT_EQ(tutorial.BoardNumber(), board);
    ASSERT_TRUE(tutorial.Hand());
    Cell target = *tutorial.Hand()->to;
    shot.SaveIfAsked(("tutorial-board-" + std::to_string(board) + "-start-" + size + ".png").c_str());
    EXPECT_GE(ColorDistance(UnderFingertip(target), SKIN), 40) << "the hand is still beside its block";
    Seconds(1.9);  // half a second at the block, a second's slide, and into the rest at the target
    shot.SaveIfAsked(("tutorial-board-" + std::to_string(board) + "-" + size + ".png").c_str());
    EXPECT_LE(ColorDistance(UnderFingertip(target), SKIN), 30);
    auto isOnBoard = [&] { return tutorial.BoardNumber() == board && tutorial.Hand(); };
    const size_t steps = TutorialBoards()[board - 1].subSteps.size();
    for (size_t step = 0; step < steps && isOnBoard(); ++step) {
      Cell to = *tutorial.Hand()->to;
      Drag(tutorial.Hand()->fromHolder, to);
      Seconds(0.2);
      // The last step's clear flashes over its cells in the block's colour, lightened, which may come
      // near the hand's; that the hand is gone then is held below.
      if (step + 1 < steps) {
        EXPECT_GE(ColorDistance(UnderFingertip(to), SKIN), 40) << "the hand went with the step";
      }
      Seconds(0.5);  // the clear, if any; a step within the board shows its hand a frame on
    }
    ASSERT_FALSE(isOnBoard()) << "the board's steps are played and its hand still shows";
    Seconds(1.4);  // the clear's banner, which the next board waits for
  }
  // The last hint: from the first holder's block to the middle of the board.
  Seconds(1.1 + 1.9);
  shot.SaveIfAsked(("tutorial-final-hint-" + size + ".png").c_str());
  ASSERT_TRUE(tutorial.isLastTutorial);
  ASSERT_TRUE(tutorial.Hand());
  Vec3 middle = BoardManager::Instance()->board->WorldPosition();
  EXPECT_LE(ColorDistance(shot.PixelAt({middle.x, middle.y - 0.08f, 0}), SKIN), 30);
}

// A phone, a tall phone and a tablet: the interface scales differently on each.
INSTANTIATE_TEST_SUITE_P(Screens, TutorialHandRender,
                         testing::Values(Size{540, 960}, Size{585, 1266}, Size{768, 1024}),
                         [](const auto& info) {
                           return std::to_string(info.param.width) + "x" + std::to_string(info.param.height);
                         });
