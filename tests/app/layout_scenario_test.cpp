/*
 * Launches the game in-process on many window sizes, densities and safe areas, and checks from the
 * reported pixel rectangles that nothing the player needs is cut off, covered or too small to
 * touch. Most tests build a ScenarioRunner on a ScreenMetrics, play a script and read the "layout"
 * part of the dump; the rest drive the runner's HeadlessDriver frame by frame and ask the camera
 * for rectangles. Either way the rectangles become Box values, which the shared helpers compare
 * with half a pixel of tolerance. The store folder outlives a runner, so a test that needs a clean
 * start wipes it before it plays its script. The output streams are shared too, and a test that
 * reads the first dump has to empty them first.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <map>
#include <sstream>

#include "app/scenario/scenario_runner.h"
#include "board/board_manager.h"
#include "effects/animation_manager.h"
#include "platform/camera.h"
#include "scenario_fixture.h"
#include "scenes/play_column.h"
#include "services/house_ad_view.h"
#include "shell/alert.h"
#include "shell/alert_var.h"

namespace {
// A rectangle in window pixels, with x and y at its upper left corner. y grows downwards, so "a
// stands above b" is written as a.Bottom() <= b.y.
struct Box {
  double x = 0, y = 0, w = 0, h = 0;
  double Right() const { return x + w; }
  double Bottom() const { return y + h; }
};

// Takes the four numbers by position: x, y, width, height. Rect below writes the same order, and
// the two must change together.
Box BoxOf(const Json& r) { return {r[0], r[1], r[2], r[3]}; }

// Lets a rectangle measured by the camera join a dumped layout, in the form BoxOf reads back.
Json Rect(const PixelRect& r) { return {r.x, r.y, r.width, r.height}; }

// Each right and bottom edge is pulled in by EDGE before it is compared. With a from x = 0 to 100,
// a box that starts at 99.5 counts as touching, since 99.5 < 99.5 is false, while one that starts
// at 99.4 overlaps if their heights meet as well.
bool Overlap(const Box& a, const Box& b) {
  constexpr double EDGE = 0.5;  // rectangles that only touch do not overlap
  return a.x < b.Right() - EDGE && b.x < a.Right() - EDGE && a.y < b.Bottom() - EDGE && b.y < a.Bottom() - EDGE;
}

// The short form in which the parameter lists give a window. Its density takes effect only where a
// test hands it on to Screen.
struct Size {
  int width, height;
  float dpi = 0;  // 0: the engine's own
};

// Reads only the width and height of size, so a density held in the Size has to be passed again as
// the second argument, as the SevenSizes tests do. The safe area keeps its default.
ScreenMetrics Screen(Size size, float dpi = 0) {
  ScreenMetrics screen;
  screen.width = size.width, screen.height = size.height, screen.dpi = dpi;
  return screen;
}

// Adds a launch on a chosen screen to the scenario fixture. Each suite below derives from it.
class LayoutTest : public ScenarioTest {
 protected:
  // The layout a launch on this screen shows once the first deal is in.
  Json LayoutOn(const ScreenMetrics& screen, const std::string& scene = "Game") {
    // Dumps of an earlier launch must go, or Dumps().at(0) would return the old layout. The folder
    // is kept on purpose: what a test stored with Run beforehand still holds for this launch.
    out.str(""), err.str("");
    ScenarioRunner::Options options{folder, 3, false, 1.f / 60};
    options.screen = screen;
    ScenarioRunner runner(options, out, err);
    std::istringstream script("launch " + scene + "\nwait 1\ndump\n");
    EXPECT_EQ(runner.Run(script), 0) << err.str();
    return Dumps().at(0)["layout"];
  }
};

// Everything the player sees on the game screen, by name.
std::vector<std::pair<std::string, Box>> Pieces(const Json& layout) {
  // Needs a layout of the game screen: board, scores and three holders are read without a check,
  // so callers whose layout might lack them assert on it first. Menu layouts have no board, and
  // their tests build the list from the controls alone.
  std::vector<std::pair<std::string, Box>> pieces{{"board", BoxOf(layout["board"])}, {"scores", BoxOf(layout["scores"])}};
  for (int i = 0; i < 3; ++i) pieces.push_back({"holder " + std::to_string(i), BoxOf(layout["holders"][i])});
  for (auto& [name, rect] : layout["controls"].items()) pieces.push_back({name, BoxOf(rect)});
  return pieces;
}

// Compares each pair once, as j starts behind i: four pieces give six comparisons. The names serve
// only the failure messages. Half a pixel beyond each window edge is allowed for rounding.
void ExpectInsideAndApart(const std::vector<std::pair<std::string, Box>>& pieces, Size size) {
  for (size_t i = 0; i < pieces.size(); ++i) {
    const auto& [name, b] = pieces[i];
    EXPECT_TRUE(b.x >= -0.5 && b.y >= -0.5 && b.Right() <= size.width + 0.5 && b.Bottom() <= size.height + 0.5)
        << name << " leaves the window at " << b.x << "," << b.y << " " << b.w << "x" << b.h;
    for (size_t j = i + 1; j < pieces.size(); ++j)
      EXPECT_FALSE(Overlap(b, pieces[j].second)) << name << " overlaps " << pieces[j].first;
  }
}

// Runs its tests once for each window in the Screens list below.
class SevenSizes : public LayoutTest, public testing::WithParamInterface<Size> {};

TEST_P(SevenSizes, GameScreenFitsInsideWithTheBoardBetweenScoresAndHolders) {
  Size size = GetParam();
  Json layout = LayoutOn(Screen(size, size.dpi));
  // Has to stop the test here, since Pieces reads the board without looking whether it is there.
  ASSERT_TRUE(layout.contains("board")) << layout.dump();
  EXPECT_EQ(layout["screen"], Json::array({size.width, size.height}));
  std::vector<std::pair<std::string, Box>> pieces = Pieces(layout);
  EXPECT_TRUE(layout["controls"].contains("pause") && layout["controls"].contains("rotate"));
  ExpectInsideAndApart(pieces, size);

  // Upright the scores stand above the board and the holders below it; lying,
  // the scores to its left and the holders to its right, the board centred.
  Box board = BoxOf(layout["board"]), scores = BoxOf(layout["scores"]);
  Box rotate = BoxOf(layout["controls"]["rotate"]);
  EXPECT_NEAR(board.x + board.w / 2, size.width / 2.0, 0.5);
  // A square window would count as upright.
  bool isLying = size.width > size.height;
  if (isLying) {
    EXPECT_LE(scores.Right(), board.x);
    EXPECT_GE(rotate.x, board.Right());
  } else {
    EXPECT_LE(scores.Bottom(), board.y);
  }
  // Holds the bottom edge of the lowest holder. The rotate button joins in at the comparison
  // below, because it may stand lower than the holders.
  double lowest = 0;
  for (int i = 0; i < 3; ++i) {
    Box holder = BoxOf(layout["holders"][i]);
    EXPECT_GE(isLying ? holder.x : holder.y, isLying ? board.Right() : board.Bottom()) << "holder " << i;
    lowest = std::max(lowest, holder.Bottom());
  }
  // The lowest control keeps 8% of the screen's width (of a 3:4 frame's on a
  // wider screen) clear above the advert strip.
  double scale = std::min(size.width / 1080.0, size.height / 1920.0);
  // The strip's height is given for a 1080x1920 frame and shrinks with the tighter side. On
  // 1920x1080 the scale is min(1.78, 0.5625) = 0.5625, on 1536x2048 it is min(1.42, 1.07) = 1.07.
  double bannerTop = size.height - HouseAdView::BANNER_HEIGHT * scale;
  // On 720x1280 the gap is 0.08 * min(720, 960) = 57.6 pixels. On 1920x1080 the height decides:
  // 0.08 * min(1920, 810) = 64.8. Half a pixel is given away for rounding.
  EXPECT_GE(bannerTop - std::max(lowest, rotate.Bottom()), 0.08 * std::min(double(size.width), 0.75 * size.height) - 0.5);
  // The board is as large as the screen's height or width lets it be.
  EXPECT_GE(board.w, 0.55 * std::min(size.width, size.height));
}

// Only the controls are compared, and the expected names make sure that the list is not passing
// merely because it is empty.
TEST_P(SevenSizes, MenuControlsFitInsideApart) {
  Size size = GetParam();
  Json layout = LayoutOn(Screen(size, size.dpi), "Main");
  std::vector<std::pair<std::string, Box>> controls;
  for (auto& [name, rect] : layout["controls"].items()) controls.push_back({name, BoxOf(rect)});
  for (const char* expected : {"play", "tutorial", "settings", "how-to-play", "stats", "share"})
    EXPECT_TRUE(layout["controls"].contains(expected)) << expected;
  ExpectInsideAndApart(controls, size);
}

// The rectangle may reach past the window on any side; it only must not stop more than half a
// pixel short of an edge.
bool Covers(const PixelRect& r, Size size) {
  return r.x <= 0.5f && r.y <= 0.5f && r.x + r.width >= size.width - 0.5f && r.y + r.height >= size.height - 0.5f;
}

// True once the rectangle lies wholly past one side. There is no tolerance here: a right edge at
// exactly 0 is off screen, one at 0.1 is not.
bool IsOffScreen(const PixelRect& r, Size size) {
  return r.x + r.width <= 0 || r.y + r.height <= 0 || r.x >= size.width || r.y >= size.height;
}

// The background, the full-screen panels, the dimming and a dialog's shade
// cover the window; everything a panel slide brings in or sends away waits
// wholly off it.
TEST_P(SevenSizes, FullScreenLayersCoverTheWindowAndSlidesStartAndEndOffIt) {
  Size size = GetParam();
  ScenarioRunner::Options options{folder, 3, false, 1.f / 60};
  options.screen = Screen(size, size.dpi);
  ScenarioRunner runner(options, out, err);
  runner.Launch("Game");
  // The driver, the engine and the camera are all reached through runner, which therefore has to
  // stay in scope for the whole test.
  HeadlessDriver& driver = *runner.Driver();
  driver.Advance(1);
  Engine& engine = driver.GetEngine();
  Camera& camera = *engine.MainCamera();
  auto named = [&](const char* name) { return GameProbe::FindObject(engine, name); };
  EXPECT_TRUE(Covers(camera.ScreenRect(*named("Background")), size));
  for (const char* name : {"PanelPause", "PanelOutOfMove", "GameOverPanel", "TapToContinue"})
    EXPECT_TRUE(Covers(camera.ScreenRect(*named(name)), size)) << name;
  // The dialog is looked up only after a frame has been stepped. The assertion must come before
  // back(), which is undefined on an empty stack.
  Alert::Show("Title", "Words", 1, nullptr, {{"Ok", nullptr}});
  driver.Step();
  ASSERT_FALSE(Alert::alertStack.empty());
  EXPECT_TRUE(Covers(camera.ScreenRect(*Alert::alertStack.back()->alertVar->panelAlert), size));
  Alert::alertStack.back()->OnButtonClick(nullptr);
  driver.Advance(0.5);

  AnimationManager& effects = *AnimationManager::Instance();
  SceneObject* outOfMove = effects.panelOutOfMove->Child(0);
  SceneObject* label = effects.textTapToContinue->gameObject;
  EXPECT_TRUE(IsOffScreen(camera.ScreenRect(*outOfMove), size)) << "out-of-moves content";
  EXPECT_TRUE(IsOffScreen(camera.ScreenRect(*label), size)) << "tap-to-continue label";
  // Sets the end position of each slide by hand instead of playing it, so the check covers where
  // the slide ends and not its timing.
  outOfMove->localPosition.y = effects.contentExitY;
  label->localPosition.y = effects.labelExitY;
  EXPECT_TRUE(IsOffScreen(camera.ScreenRect(*outOfMove), size)) << "out-of-moves content gone";
  EXPECT_TRUE(IsOffScreen(camera.ScreenRect(*label), size)) << "tap-to-continue label gone";
  // Measured where it waits, before the lines below move it into place.
  SceneObject* gameOver = BoardManager::Instance()->gameOverPanel->Child(0);
  EXPECT_TRUE(IsOffScreen(camera.ScreenRect(*gameOver), size)) << "game-over content";
  // Each element waits at PositionFrom, off screen even once its content is in place.
  gameOver->SetAnchoredPosition({0, 0});
  // With the parent now in place, an element can be off screen only through its own offset. The
  // axis decides which coordinate has to equal PositionFrom; the other one is not compared.
  for (const AnimationConfig& entry : effects.gameOverConfig) {
    Vec3 at = entry.gameObject->localPosition;
    EXPECT_EQ(entry.axis == Axis::Vertical ? at.y : at.x, entry.PositionFrom) << entry.gameObject->Name();
    EXPECT_TRUE(IsOffScreen(camera.ScreenRect(*entry.gameObject), size)) << entry.gameObject->Name();
  }
}

INSTANTIATE_TEST_SUITE_P(Screens, SevenSizes,
                         // Each at a density such a screen has.
                         testing::Values(Size{720, 1280, 320}, Size{1080, 2400, 420}, Size{1170, 2532, 460},
                                         Size{1536, 2048, 264}, Size{800, 1280, 216}, Size{1920, 1080, 96},
                                         Size{1280, 720, 96}),
                         [](const auto& info) {
                           // Gives names such as 720x1280. Google Test wants them unique within a
                           // suite and the density is not part of them, so a second entry of the
                           // same size would clash.
                           return std::to_string(info.param.width) + "x" + std::to_string(info.param.height);
                         });

// The tutorial's caption talks about the board's cells: it must hide none of
// them, on a tall phone as on a tablet whose column has no room to spare.
class CaptionScreens : public LayoutTest, public testing::WithParamInterface<ScreenMetrics> {};

TEST_P(CaptionScreens, TheTutorialsCaptionStandsAboveTheBoardAndHidesNothing) {
  // Without the stored mark the launch opens with the tutorial, and so with its caption. LayoutOn
  // does not wipe the folder, which is what carries this change over to its own runner.
  Run("unset isTutorial\n");
  Json layout = LayoutOn(GetParam());
  ASSERT_TRUE(layout.contains("caption")) << layout.dump();
  Box caption = BoxOf(layout["caption"]);
  EXPECT_LE(caption.Bottom(), BoxOf(layout["board"]).y + 0.5);
  for (const auto& [name, box] : Pieces(layout)) EXPECT_FALSE(Overlap(caption, box)) << name;
  EXPECT_GE(caption.w, BoxOf(layout["board"]).w) << "a caption shrunk to nothing would hide nothing too";
}

INSTANTIATE_TEST_SUITE_P(Screens, CaptionScreens,
                         testing::Values(Screen({720, 1280}), Screen({1080, 2400}), Screen({1170, 2532}),
                                         Screen({1536, 2048}), Screen({800, 1280}), Screen({1920, 1080}),
                                         Screen({1280, 720}), Screen({768, 1024}, 132), Screen({540, 1200})),
                         [](const auto& info) {
                           return std::to_string(info.param.width) + "x" + std::to_string(info.param.height);
                         });

// A clear of a row and a column at once shows the combo's banner and the
// "+N" label; the first turn of a block shows its toast. While they show,
// none of them covers the board, a holder or a control.
class FeedbackScreens : public LayoutTest, public testing::WithParamInterface<ScreenMetrics> {};

// Drops a dot into the one gap shared by a full row and a full column, then turns a block, and
// samples the screen all the while. Every dump in which a banner, label or toast shows is checked,
// since they come and go at different moments.
TEST_P(FeedbackScreens, TheClearsWordsAndTheToastsShowOffTheBoard) {
  // The top row and the last column, but for the corner the dot fills.
  constexpr int LAST = BOARD_SIDE - 1;
  // Leaves (0, LAST) open: the first half stops before the last column and the second starts below
  // the top row. The drag further down puts the dot exactly there.
  auto isFilled = [](int row, int col) { return (row == 0 && col < LAST) || (col == LAST && row > 0); };
  // The stored score makes the launch resume this board instead of starting the tutorial. The line
  // in the second holder is still to be placed after the drop, so the holders do not run empty and
  // no random set is dealt.
  std::string script = "set previousScore int 5\nset previousSlot text " + StoredCells(isFilled) +
                       "\nset previousBlocks text " + StoredHolders({{DOT, 4}, {LINE3_ACROSS, 1}}) +
                       "\nlaunch Game\nwait 1\ndrag 0 0 " + std::to_string(LAST) + "\n";
  // Takes a dump every tenth of a second for 1.5 seconds after the drop, and below for 0.8 seconds
  // after the turn. The words show only for a while, and a single dump could miss them.
  for (int i = 0; i < 15; ++i) script += "wait 0.1\ndump\n";
  script += "press rotate\n";
  for (int i = 0; i < 8; ++i) script += "wait 0.1\ndump\n";
  out.str(""), err.str("");
  ScenarioRunner::Options options{folder, 3, false, 1.f / 60};
  options.screen = GetParam();
  ScenarioRunner runner(options, out, err);
  std::istringstream in(script);
  ASSERT_EQ(runner.Run(in), 0) << err.str();
  Size size{GetParam().width, GetParam().height};
  // Counts the dumps in which each name appeared. Without it the test would pass when nothing
  // showed at all, as missing names are skipped.
  std::map<std::string, int> seen;
  for (const Json& dump : Dumps()) {
    const Json& layout = dump["layout"];
    for (const char* name : {"matchBanner", "scorePopup", "toast"}) {
      if (!layout.contains(name)) continue;
      ++seen[name];
      std::vector<std::pair<std::string, Box>> pieces = Pieces(layout);
      // The scores are taken out because the words may stand over them. The board, the holders and
      // the controls stay in.
      pieces.erase(std::remove_if(pieces.begin(), pieces.end(), [](const auto& p) { return p.first == "scores"; }),
                   pieces.end());
      // Only one of the three joins the list at a time, so two of them showing together are not
      // compared with each other.
      pieces.push_back({name, BoxOf(layout[name])});
      ExpectInsideAndApart(pieces, size);
    }
  }
  for (const char* name : {"matchBanner", "scorePopup", "toast"}) EXPECT_GT(seen[name], 0) << name << " never showed";
}

INSTANTIATE_TEST_SUITE_P(Screens, FeedbackScreens,
                         testing::Values(Screen({540, 960}), Screen({720, 1280}), Screen({1080, 1920}),
                                         Screen({540, 1200}), Screen({768, 1024}, 132), Screen({1536, 2048}),
                                         Screen({2048, 1536}), Screen({1920, 1080}), Screen({844, 390}, 160),
                                         Screen({320, 568}, 160)),
                         [](const auto& info) {
                           return std::to_string(info.param.width) + "x" + std::to_string(info.param.height);
                         });

// A small phone and a lying one, at a page's density and at three times it,
// a notch at the side and a home bar below.
class FingertipScreens : public LayoutTest, public testing::WithParamInterface<ScreenMetrics> {
 protected:
  // Plays one script on a fresh store and returns the layout at its end, with a dialog on top if
  // dialogShown is set. The wipe keeps a saved or ended game of one view out of the next, and
  // because it also drops the tutorial mark, the script has to set that again first.
  Json DumpOn(const std::string& script) {
    out.str(""), err.str("");
    std::filesystem::remove_all(folder);
    ScenarioRunner::Options options{folder, 3, false, 1.f / 60};
    options.screen = GetParam();
    ScenarioRunner runner(options, out, err);
    std::istringstream in("set isTutorial int 1\n" + script + "dump\n");
    EXPECT_EQ(runner.Run(in), 0) << err.str();
    if (!dialogShown) return Dumps().at(0)["layout"];
    // A dialog over the game screen: its button joins the controls.
    Alert::Show("Title", "Words", 1, nullptr, {{"Ok", nullptr}});
    // Gives the dialog a second to settle before it is measured. The layout is then asked for
    // anew, because the script's own dump was written before the dialog opened.
    runner.Driver()->Advance(1);
    Json layout = GameProbe::Layout(runner.Driver()->GetEngine());
    Camera& camera = *runner.Driver()->GetEngine().MainCamera();
    // Each button is stored under the same key, so with several only the last would be kept. The
    // dialog shown here has one.
    for (SceneObject* button : GameProbe::DialogButtons(*Alert::alertStack.back()))
      layout["controls"]["dialog"] = Rect(camera.ScreenRect(*button));
    // The stack is static and not part of this runner, so the dialog is answered here, while the
    // engine that shows it is still running.
    Alert::alertStack.back()->OnButtonClick(nullptr);
    runner.Driver()->Advance(0.5);
    return layout;
  }
  // Read by DumpOn, so it has to be set before each call.
  bool dialogShown = false;
};

// Visits each screen that has controls and measures every control found there, not just the
// expected ones. The parameters must carry a density: with 0 the least size would come out as 0
// and the size check could not fail.
TEST_P(FingertipScreens, EveryControlTakesAFingertipInsideTheSafeArea) {
  const ScreenMetrics& screen = GetParam();
  // 44 of a page's pixels, at 160 dots per inch.
  double least = 44 * screen.dpi / 160.0;
  // A screen without a safe area of its own is held to the whole window. The notched one, {141, 0,
  // 2250, 1107} on 2532x1170, leaves 141 pixels free at each side and 63 below.
  SafeArea whole{0, 0, float(screen.width), float(screen.height)};
  SafeArea safe = screen.safeArea.IsEmpty() ? whole : screen.safeArea;
  // Cells where (r + c) is a multiple of 3 are open, so a 3x3 box finds no room anywhere. The dot
  // fills (0, 0), but (0, 3) stays open and the row does not clear; with only boxes left the game
  // is out of moves. The waits and the continue press then lead on to the game-over panel.
  const std::string ended = "set previousScore int 50\nset previousSlot text " +
                            StoredCells([](int r, int c) { return (r + c) % 3 != 0; }) + "\nset previousBlocks text " +
                            StoredHolders({{DOT, 0}, {BOX3, 1}, {BOX3, 2}}) +
                            "\nlaunch Game\nwait 1\ndrag 0 0 0\nwait 2.5\npress continue\nwait 3\n";
  // One screen to visit: the script that opens it and the controls that must be there. Further
  // controls may show and are measured as well.
  struct View {
    const char* name;
    std::string script;
    std::vector<const char*> expected;
    bool isDialog = false;
  };
  const std::vector<View> views{
      {"menu", "launch\nwait 1\n", {"play", "tutorial", "settings", "how-to-play", "share", "more-games"}},
      {"settings", "launch\npress settings\nwait 1\n", {"music", "vibration", "patterns", "close-settings"}},
      {"how to play", "launch\npress how-to-play\nwait 1\n", {"close-how-to-play"}},
      {"game", "launch Game\nwait 1\n", {"pause", "rotate"}},
      {"pause", "launch Game\nwait 1\npress pause\nwait 1\n", {"resume", "menu", "restart", "sound"}},
      {"game over", ended, {"game-over-menu", "play-again", "game-over-share"}},
      {"dialog", "launch Game\nwait 1\n", {"dialog"}, true},
  };
  for (const View& view : views) {
    SCOPED_TRACE(view.name);
    dialogShown = view.isDialog;
    Json layout = DumpOn(view.script);
    for (const char* control : view.expected)
      EXPECT_TRUE(layout["controls"].contains(control)) << control << " in " << layout["controls"].dump();
    for (auto& [name, rect] : layout["controls"].items()) {
      Box b = BoxOf(rect);
      // The shorter side counts. The least is 44 pixels at 160 dpi, 88 at 320 and 132 at 480.
      EXPECT_GE(std::min(b.w, b.h), least - 0.5) << name << " is " << b.w << "x" << b.h;
      EXPECT_TRUE(b.x >= safe.x - 0.5 && b.y >= safe.y - 0.5 && b.Right() <= safe.x + safe.width + 0.5 &&
                  b.Bottom() <= safe.y + safe.height + 0.5)
          << name << " leaves the safe area at " << b.x << "," << b.y << " " << b.w << "x" << b.h;
    }
  }
}

// Makes it possible to give a safe area, as x, y, width and height, inside a parameter list.
ScreenMetrics WithSafeArea(ScreenMetrics screen, SafeArea safe) {
  screen.safeArea = safe;
  return screen;
}

INSTANTIATE_TEST_SUITE_P(Screens, FingertipScreens,
                         testing::Values(Screen({320, 568}, 160), Screen({640, 1136}, 320), Screen({844, 390}, 160),
                                         WithSafeArea(Screen({2532, 1170}, 480), {141, 0, 2250, 1107})),
                         [](const auto& info) {
                           return std::to_string(info.param.width) + "x" + std::to_string(info.param.height);
                         });

// The reference comes from a launch straight into the lying window, and a game started on the
// default screen and resized later must match it number for number.
TEST_F(LayoutTest, ResizingLaysTheScreenOutAgain) {
  Json landscape = LayoutOn(Screen({1920, 1080}));
  ScenarioRunner::Options options{folder, 3, false, 1.f / 60};
  ScenarioRunner runner(options, out, err);
  runner.Launch("Game");
  runner.Driver()->Advance(1);
  runner.Driver()->SetScreen(Screen({1920, 1080}));
  // A single frame has to be enough for the new layout to be in place.
  runner.Driver()->Step();
  EXPECT_EQ(GameProbe::Layout(runner.Driver()->GetEngine()), landscape);
  // A finger finds the holders and the board where they now show.
  std::istringstream drag("drag 0 4 4\nwait 1\ndump\n");
  // The reference launch left its dump in this stream, and Dumps().at(0) would find that one
  // first. The script has no launch, so it goes on with the game that is already running.
  out.str("");
  ASSERT_EQ(runner.Run(drag), 0) << err.str();
  Json dump = Dumps().at(0);
  // A score above 0 proves that the block was picked up and landed. A finger mapped through the
  // old layout would miss and leave it at 0.
  EXPECT_GT(dump["score"].get<int>(), 0) << dump["board"].dump();
}

// Out of moves, the band's words and the tap-to-continue plate under them stand apart, upright and lying.
TEST_F(LayoutTest, TheOutOfMovesBandAndItsPlateStandApart) {
  const std::string ended = "set previousScore int 50\nset previousSlot text " +
                            StoredCells([](int r, int c) { return (r + c) % 3 != 0; }) + "\nset previousBlocks text " +
                            StoredHolders({{DOT, 0}, {BOX3, 1}, {BOX3, 2}}) + "\n";
  for (const ScreenMetrics& screen : {Screen({1080, 1920}, 420), Screen({844, 390}, 160), Screen({2048, 1536}, 264)}) {
    SCOPED_TRACE(std::to_string(screen.width) + "x" + std::to_string(screen.height));
    std::filesystem::remove_all(folder);
    // Stores the nearly full board anew for each screen, because the drop of the previous round
    // has changed the saved game.
    Run("set isTutorial int 1\n" + ended);
    ScenarioRunner::Options options{folder, 3, false, 1.f / 60};
    options.screen = screen;
    ScenarioRunner runner(options, out, err);
    // The dot takes the last move, and the 2.5 seconds let the band and the plate slide in before
    // they are measured.
    std::istringstream in("launch Game\nwait 1\ndrag 0 0 0\nwait 2.5\n");
    ASSERT_EQ(runner.Run(in), 0) << err.str();
    Engine& engine = runner.Driver()->GetEngine();
    AnimationManager& effects = *AnimationManager::Instance();
    ASSERT_TRUE(effects.panelOutOfMove->ActiveInHierarchy());
    Camera& camera = *engine.MainCamera();
    PixelRect band = camera.ScreenRect(*effects.panelOutOfMove->Child(0));
    PixelRect plate = camera.ScreenRect(*effects.textTapToContinue->gameObject);
    Box a{band.x, band.y, band.width, band.height}, b{plate.x, plate.y, plate.width, plate.height};
    EXPECT_FALSE(Overlap(a, b)) << "band " << a.y << "+" << a.h << ", plate " << b.y << "+" << b.h;
    EXPECT_LE(b.Bottom(), screen.height + 0.5);
  }
}

TEST_F(LayoutTest, TurningThePhoneLaysTheMenuOutAgain) {
  ScreenMetrics lying = Screen({2532, 1170}, 480), upright = Screen({1170, 2532}, 480);
  Json fresh = LayoutOn(lying, "Main");
  ScenarioRunner::Options options{folder, 3, false, 1.f / 60};
  options.screen = upright;
  ScenarioRunner runner(options, out, err);
  runner.Launch("Main");
  runner.Driver()->Advance(1);
  // Ends on the lying window so that the result can be compared with the fresh launch. The upright
  // turn in between would show up as a difference if it left anything behind.
  for (const ScreenMetrics& screen : {lying, upright, lying}) {
    runner.Driver()->SetScreen(screen);
    runner.Driver()->Advance(0.5);
  }
  Json turned = GameProbe::Layout(runner.Driver()->GetEngine());
  // The play button pulses; the rest stands still.
  turned["controls"].erase("play"), fresh["controls"].erase("play");
  EXPECT_EQ(turned, fresh);
  // The play button was erased above, so only the controls that stand still are checked here.
  std::vector<std::pair<std::string, Box>> controls;
  for (auto& [name, rect] : turned["controls"].items()) controls.push_back({name, BoxOf(rect)});
  ExpectInsideAndApart(controls, {2532, 1170});
}

// The safe area runs from y = 120 to 120 + 2180 = 2300 and leaves 100 pixels below. The pause
// button's top is expected at 190, measured from the safe area and not from the window.
TEST_F(LayoutTest, TopBarAndHoldersStayInsideTheSafeArea) {
  ScreenMetrics screen = Screen({1080, 2400});
  screen.safeArea = {0, 120, 1080, 2180};  // a notch above, a gesture bar below
  Json layout = LayoutOn(screen);
  EXPECT_NEAR(BoxOf(layout["controls"]["pause"]).y, 120 + 70, 0.5);
  for (const auto& [name, box] : Pieces(layout)) {
    EXPECT_GE(box.y, 120 - 0.5) << name;
    EXPECT_LE(box.Bottom(), 2300 + 0.5) << name;
  }
  // The advert strip is measured from the window's bottom edge. Its height needs no scaling here,
  // as min(1080 / 1080, 2400 / 1920) is 1, and the gap comes to 0.08 * 1080 = 86.4 pixels.
  EXPECT_GE(2400 - HouseAdView::BANNER_HEIGHT - BoxOf(layout["controls"]["rotate"]).Bottom(), 0.08 * 1080 - 0.5);
}
}  // namespace
