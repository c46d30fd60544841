#include "tutorial/tutorial_manager.h"

#include <gtest/gtest.h>

#include <random>
#include <sstream>

#include "app/scenario/scenario_runner.h"
#include "board/board_manager.h"
#include "board/slot.h"
#include "board_side.h"
#include "effects/animation_manager.h"
#include "platform/physics.h"
#include "scenes/tutorial_caption.h"
#include "shell/config.h"

namespace {
// Where a cell of a board as drawn, 10 by 10, lies on this build's board: a
// board fitted to another side moves as a whole.
Json Here(int board, int row, int col) {
  Cell fitted = TutorialBoards()[size_t(board - 1)].subSteps[0].second;
  Cell drawn = TutorialBoardsFor(10)[size_t(board - 1)].subSteps[0].second;
  return Json::array({row + fitted.row - drawn.row, col + fitted.col - drawn.col});
}
Json Here(int board, std::initializer_list<std::pair<int, int>> drawn) {
  Json cells = Json::array();
  for (auto [row, col] : drawn) cells.push_back(Here(board, row, col));
  return cells;
}
// "ROW COL" of a drawn cell on this build's board, for a drag or a move.
std::string At(int board, int row, int col) {
  Json cell = Here(board, row, col);
  return std::to_string(cell[0].get<int>()) + " " + std::to_string(cell[1].get<int>());
}

struct Step {
  int board, step;
  Json targets;
  int fromHolder;
  Json to;
};

// The script as a player meets it, step by step.
const std::vector<Step>& Script() {
  static const std::vector<Step> steps = {
      {1, 1, Here(1, {{4, 4}, {4, 5}, {5, 4}, {5, 5}}), 1, Here(1, 4, 4)},
      {2, 1, Here(2, {{6, 4}, {7, 4}, {8, 4}}), 0, Here(2, 6, 4)},
      {2, 2, Here(2, {{4, 4}, {4, 5}, {5, 4}, {5, 5}}), 1, Here(2, 4, 4)},
      {3, 1, Here(3, {{4, 4}, {4, 5}}), 1, Here(3, 4, 4)},
      {3, 2, Here(3, {{5, 7}, {6, 7}, {7, 7}, {8, 7}}), 2, Here(3, 5, 7)},
      {3, 3, Here(3, {{3, 7}, {4, 6}, {4, 7}, {4, 8}}), 0, Here(3, 3, 7)},
  };
  return steps;
}

// One device, and the app on it driven line by line through the sim's
// commands, so that a test can look at the dump before it decides the next drag.
class TutorialScenario : public ::testing::Test {
 protected:
  TutorialScenario() {
    std::random_device source;
    folder = std::filesystem::temp_directory_path() / ("tessarune-tutorial-" + std::to_string(source()));
    runner = std::make_unique<ScenarioRunner>(ScenarioRunner::Options{folder, 3, false, 1.f / 60}, out, err);
  }
  ~TutorialScenario() override {
    runner.reset();
    std::filesystem::remove_all(folder);
    Config::takeTutorial = false;
  }

  void Do(const std::string& line) {
    std::istringstream in(line);
    std::vector<std::string> words;
    for (std::string w; in >> w;) words.push_back(w);
    auto error = runner->Execute(words, line);
    ASSERT_FALSE(error) << line << ": " << *error;
  }
  Json Dump() {
    out.str("");
    Do("dump");
    return Json::parse(out.str());
  }
  // Opens the menu and goes from Play to the game screen's first hand.
  void Play() {
    Do("launch");
    Do("press play");
    Do("wait 1.5");
  }
  // Drags the block the hand starts from to the cell it points at.
  void DragAlongHand() {
    Json hand = Dump()["tutorial"]["hand"];
    ASSERT_TRUE(hand.is_object()) << "no hand to follow";
    Do("drag " + std::to_string(hand["fromHolder"].get<int>()) + " " + std::to_string(hand["to"][0].get<int>()) + " " +
       std::to_string(hand["to"][1].get<int>()));
  }
  void FollowHand() {
    DragAlongHand();
    Do("wait 3");  // the clear and its banner, the next board's deal and its first hand
  }
  // Follows the hand until the script stands at the board and step, or has ended.
  void FollowHandTo(int board, int step) {
    for (Json t = Dump()["tutorial"]; t.is_object(); t = Dump()["tutorial"]) {
      if (std::pair(t["board"].get<int>(), t["step"].get<int>()) >= std::pair(board, step)) return;
      FollowHand();
    }
  }
  void PlayThrough() { FollowHandTo(4, 1); }
  // The board as filled ('1') and empty ('.') cells.
  static Json Shape(const Json& dump) {
    Json rows = Json::array();
    for (std::string row : dump["board"]) {
      for (char& c : row) c = c == '.' ? '.' : '1';
      rows.push_back(row);
    }
    return rows;
  }
  // Which cells' touch areas are on ('o') and off ('x'), read from the running game.
  static std::string TouchAreas() {
    std::string cells;
    for (auto& row : BoardManager::Instance()->slots)
      for (Slot* slot : row) cells += slot->gameObject->GetComponent<BoxCollider2D>()->enabled ? 'o' : 'x';
    return cells;
  }
  static std::vector<int> HolderIDs(const Json& dump) {
    std::vector<int> ids;
    for (const Json& holder : dump["holders"]) ids.push_back(holder.is_null() ? -1 : holder["blockID"].get<int>());
    return ids;
  }

  std::filesystem::path folder;
  std::ostringstream out, err;
  std::unique_ptr<ScenarioRunner> runner;
};
}  // namespace

TEST_F(TutorialScenario, FreshInstallPlaysTheThreeBoardsByTheHandThenANormalGameThatResumes) {
  Do("launch");
  Json menu = Dump();
  EXPECT_EQ(menu["scene"], "Main");
  EXPECT_TRUE(menu["tutorial"].is_null());
  Do("press play");
  Do("wait 1.5");
  for (const Step& expected : Script()) {
    SCOPED_TRACE("board " + std::to_string(expected.board) + " step " + std::to_string(expected.step));
    Json dump = Dump();
    Json tutorial = dump["tutorial"];
    ASSERT_TRUE(tutorial.is_object());
    EXPECT_EQ(tutorial["board"], expected.board);
    EXPECT_EQ(tutorial["step"], expected.step);
    EXPECT_EQ(tutorial["targets"], expected.targets);
    EXPECT_EQ(tutorial["hand"], (Json{{"fromHolder", expected.fromHolder}, {"to", expected.to}}));
    EXPECT_EQ(dump["soleFit"], expected.targets) << "the step's cells are highlighted";
    EXPECT_EQ(dump["score"], 0);
    EXPECT_EQ(dump["texts"]["score"], "0");
    EXPECT_FALSE(dump["rotateButton"]["interactable"]);
    FollowHand();
  }
  Json after = Dump();
  EXPECT_TRUE(after["tutorial"].is_null());
  EXPECT_EQ(after["board"], Json(std::vector<std::string>(BOARD_SIDE, std::string(BOARD_SIDE, '.'))));
  EXPECT_EQ(after["score"], 0) << "the clears scored nothing";
  EXPECT_EQ(after["store"]["isTutorial"], 1);
  EXPECT_TRUE(after["rotateButton"]["interactable"]);
  for (const Json& holder : after["holders"]) EXPECT_TRUE(holder.is_object()) << "a random set is dealt";

  // The final hint points from the first holder's block at the board; the
  // first drag puts it away for good.
  TutorialManager* tutorial = TutorialManager::Instance();
  BoardManager* board = BoardManager::Instance();
  EXPECT_TRUE(tutorial->isLastTutorial);
  EXPECT_TRUE(board->helpHand->ActiveSelf() && board->helpHand->Child(0)->ActiveSelf());
  Do("drag 0 5 5");
  Do("wait 1");
  EXPECT_FALSE(tutorial->isLastTutorial);
  EXPECT_FALSE(board->helpHand->ActiveInHierarchy());
  Json played = Dump();
  ASSERT_GT(played["score"].get<int>(), 0);

  Do("app quit");
  Play();
  Json resumed = Dump();
  EXPECT_TRUE(resumed["tutorial"].is_null());
  EXPECT_EQ(resumed["score"], played["score"]);
  EXPECT_EQ(resumed["board"], played["board"]);
  EXPECT_EQ(HolderIDs(resumed), HolderIDs(played));
}

// The hand is hidden from the press to the release: it would replay over the
// block the player holds.
TEST_F(TutorialScenario, WrongDropsGoBackToTheirHolderAndTheStepWaits) {
  struct Case {
    std::string name;
    int board, step;
    int holder, row, col;
  };
  const Case cases[] = {
      {"beside the open cell", 1, 1, 1, 1, 1},
      {"the T on the open cell", 3, 1, 0, 4, 4},
      {"the long bar on the open cell", 3, 1, 2, 4, 4},
      {"the long bar beside its cells", 3, 2, 2, 5, 6},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    Play();
    FollowHandTo(c.board, c.step);
    Json was = Dump();
    Do("hold " + std::to_string(c.holder) + " " + At(c.board, c.row, c.col));
    EXPECT_EQ(Dump()["preview"], Json::array()) << "no preview for a drop the step does not take";
    Do("wait 2");  // longer than the hand's round trip
    EXPECT_EQ(Dump()["tutorial"]["hand"], nullptr);
    EXPECT_FALSE(BoardManager::Instance()->helpHand->Child(0)->ActiveInHierarchy()) << "the hand shows while held";
    Do("release");
    Do("wait 1");
    Json now = Dump();
    EXPECT_EQ(now["board"], was["board"]);
    EXPECT_EQ(HolderIDs(now), HolderIDs(was));
    EXPECT_EQ(now["tutorial"], was["tutorial"]) << "same step, and the hand points again as it did";
    Do("key back");  // leave, so that the next case starts from board 1
    Do("wait 1");
  }
}

TEST_F(TutorialScenario, APauseKeepsTheClosedCellsClosed) {
  Play();
  FollowHandTo(2, 2);
  std::string before = TouchAreas();
  std::string open;  // the cells filled when the board was built, and the one open cell
  CellMask closed = ClosedCells(TutorialBoards()[1], 2);
  for (int bit = 0; bit < BOARD_CELLS; ++bit) open += closed.HasIndex(bit) ? 'x' : 'o';
  EXPECT_EQ(before, open);
  Json hand = Here(2, 4, 4);
  EXPECT_EQ(before[size_t(hand[0].get<int>() * BOARD_SIDE + hand[1].get<int>())], 'o');
  Do("press pause");
  Do("wait 1");
  EXPECT_EQ(TouchAreas(), std::string(BOARD_CELLS, 'x'));
  Do("press resume");
  Do("wait 1");
  EXPECT_EQ(TouchAreas(), before);
  FollowHand();
  EXPECT_EQ(Dump()["tutorial"]["board"], 3) << "the step was still playable";
}

TEST_F(TutorialScenario, MovingAHeldBlockOntoTheOpenCellPreviewsTheStepAndTheDropIsTaken) {
  Play();
  Do("hold 1 0 0");
  Do("move " + At(1, 4, 4));
  Json held = Dump();
  std::vector<std::vector<int>> preview = held["preview"], targets = held["tutorial"]["targets"];
  std::sort(preview.begin(), preview.end());
  EXPECT_EQ(preview, targets);
  Do("release");
  Do("wait 2.5");
  EXPECT_EQ(Dump()["tutorial"]["board"], 2);
}

// A block placed while the board's first hand still waits must not bring up
// a hand pointing at the cells it has just filled.
TEST_F(TutorialScenario, APlacementBeforeTheFirstHandShowsOnlyTheNextStepsHand) {
  Play();
  FollowHandTo(1, 1);
  Do("drag 1 " + At(1, 4, 4));
  Do("wait 2.3");  // board 2 is up and dealt; its first hand is not yet shown
  ASSERT_EQ(Dump()["tutorial"]["hand"], nullptr);
  Do("drag 0 " + At(2, 6, 4));
  Do("wait 1.5");
  Json tutorial = Dump()["tutorial"];
  EXPECT_EQ(tutorial["step"], 2);
  EXPECT_EQ(tutorial["hand"], (Json{{"fromHolder", 1}, {"to", Here(2, 4, 4)}}));
}

TEST_F(TutorialScenario, LeavingMidwayStartsAgainFromBoardOneAndKeepsTheBestScore) {
  struct Case {
    std::string leave;
    bool isRelaunch;
  };
  for (const Case& c : {Case{"key back", false}, Case{"app quit", true}}) {
    SCOPED_TRACE(c.leave);
    Do("set bestScore int 50");
    Play();
    FollowHandTo(2, 2);
    Do(c.leave);
    Do("wait 1");
    if (c.isRelaunch) {
      Play();
    } else {
      EXPECT_EQ(Dump()["scene"], "Main");
      Do("press play");
      Do("wait 1.5");
    }
    Json again = Dump();
    EXPECT_EQ(again["tutorial"]["board"], 1);
    EXPECT_EQ(again["tutorial"]["step"], 1);
    EXPECT_EQ(again["bestScore"], 50);
    EXPECT_EQ(again["texts"]["best"], "50");
    EXPECT_EQ(again["store"]["bestScore"], 50);
    EXPECT_EQ(again["store"]["previousScore"], 0) << "nothing was saved from the tutorial";
    EXPECT_FALSE(again["store"].contains("isTutorial"));
    Do("app quit");
  }
}

TEST_F(TutorialScenario, TheMenusRequestWipesTheSavedGameKeepsTheBestScoreAndIsClearedWhenDone) {
  SKIP_UNLESS_TEN_BY_TEN();
  Do("set isTutorial int 1");
  Do("set bestScore int 200");
  Do("set previousScore int 120");
  Do("set previousSlot text 0-0=3|9-9=1");
  Do("set previousBlocks text 0={\"type\":[\"box\",\"2\"],\"totalBlocks\":4,\"colorID\":1,\"blockID\":0}");
  Do("launch");
  Do("wait 1");
  Do("press tutorial");
  Do("wait 1");
  Do("press dialog 0");  // "Ok"
  Do("wait 1.5");
  Json dump = Dump();
  EXPECT_EQ(dump["tutorial"]["board"], 1);
  EXPECT_EQ(dump["score"], 0);
  EXPECT_EQ(dump["texts"]["score"], "0");
  EXPECT_EQ(dump["texts"]["best"], "200");
  EXPECT_EQ(Shape(dump), (Json{"....11....", "....11....", "....11....", "....11....", "1111..1111", "1111..1111",
                                "....11....", "....11....", "....11....", "....11...."}))
      << "board 1, and nothing of the saved game";
  EXPECT_EQ(HolderIDs(dump), (std::vector<int>{-1, 0, -1}));
  EXPECT_EQ(dump["store"]["previousScore"], 0);
  EXPECT_EQ(dump["store"]["previousSlot"], "");
  EXPECT_EQ(dump["store"]["bestScore"], 200);
  PlayThrough();
  EXPECT_FALSE(Config::takeTutorial) << "finishing answers the request";
  Do("key back");
  Do("wait 1");
  Do("press play");
  Do("wait 1.5");
  EXPECT_TRUE(Dump()["tutorial"].is_null());
}

// A game saved by a build from before the tutorial is the player's: it resumes.
TEST_F(TutorialScenario, AGameSavedBeforeTheTutorialExistedResumes) {
  Do("set previousScore int 40");
  Do("set previousSlot text 0-0=3");
  Play();
  Json dump = Dump();
  EXPECT_TRUE(dump["tutorial"].is_null());
  EXPECT_EQ(dump["score"], 40);
  EXPECT_EQ(dump["board"][0], "3" + std::string(BOARD_SIDE - 1, '.'));
  EXPECT_EQ(dump["store"]["isTutorial"], 1);
}

TEST_F(TutorialScenario, EachBoardSaysWhatItTeachesItsClearsPraiseAndTheEndSaysReady) {
  Play();
  EXPECT_EQ(Dump()["texts"]["caption"], "Drag the block onto the board");
  Do("drag 1 " + At(1, 4, 4));
  Do("wait 0.6");  // the sweep is done: the praise rises and the banner shows; the caption gives way
  Json clear = Dump();
  EXPECT_EQ(clear["texts"]["scoreAnim"], "Nice!") << "no points are scored here";
  EXPECT_EQ(clear["score"], 0);
  EXPECT_EQ(clear["texts"]["caption"], "");
  Do("wait 2.5");  // the banner, and board 2's first hand
  EXPECT_EQ(Dump()["texts"]["caption"], "Fill a row or a column to clear it");
  FollowHandTo(3, 1);
  EXPECT_EQ(Dump()["texts"]["caption"], "Clear several lines at once for more points");
  FollowHandTo(4, 0);  // the last board cleared three seconds ago: its words are gone
  std::vector<std::string> captions;
  for (int i = 0; i < 40; ++i) {
    Do("wait 0.1");
    std::string caption = Dump()["texts"]["caption"];
    if (captions.empty() || captions.back() != caption) captions.push_back(caption);
  }
  EXPECT_EQ(captions, (std::vector<std::string>{"You're ready!", ""})) << "for a moment";
}

// A board built while the clear's banner still shows would be drawn under it;
// and no board's caption shows over another board, not for a frame.
TEST_F(TutorialScenario, EachNextBoardWaitsUntilTheClearsBannerHasShrunkAwayAndNoCaptionOutstaysItsBoard) {
  Play();
  const SceneObject* banner = AnimationManager::Instance()->matchEffectObject;
  for (auto [board, lastStep] : {std::pair{1, 1}, {2, 2}, {3, 3}}) {
    SCOPED_TRACE("board " + std::to_string(board));
    FollowHandTo(board, lastStep);
    DragAlongHand();
    float largest = 0;
    auto expectOwnCaption = [&](int frame) {
      Json dump = Dump();
      std::string caption = dump["texts"]["caption"];
      if (dump["tutorial"].is_object() && !caption.empty()) {
        EXPECT_EQ(caption, TutorialCaption::BoardCaption(dump["tutorial"]["board"])) << "at frame " << frame;
      }
    };
    int frame = 0;
    for (; frame < 600 && Dump()["tutorial"]["board"] == board; ++frame) {
      Do("frames 1");
      largest = std::max(largest, banner->localScale.x);
      expectOwnCaption(frame);
    }
    for (int after = 0; after < 3; ++after, Do("frames 1")) expectOwnCaption(frame + after);
    EXPECT_NE(Dump()["tutorial"]["board"], board) << "the script moved on";
    EXPECT_NEAR(largest, 1, 1e-3) << "the clear's banner showed";
    EXPECT_EQ(banner->localScale.x, 0) << "the next board came while the banner still showed";
    Do("wait 1.2");  // its first hand
  }
}
