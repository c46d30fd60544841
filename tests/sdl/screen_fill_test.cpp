#include <gtest/gtest.h>

#include <string>

#include "app/scenario/game_probe.h"
#include "board/board_manager.h"
#include "effects/animation_manager.h"
#include "shell/alert.h"
#include "offscreen_engine.h"
#include "platform/ui.h"
#include "scenes/game_content.h"

namespace {
constexpr Color32 MARKED{250, 0, 200, 255};  // nothing else in the game has this colour

struct Size {
  int width, height;
};

class ScreenFill : public testing::TestWithParam<Size> {};

// Each screen drawn offscreen at the window's own size: the background
// picture, not the bare clear colour, shows at every edge of the window.
TEST_P(ScreenFill, BackgroundReachesEveryEdgeOfTheWindow) {
  int w = GetParam().width, h = GetParam().height;
  for (const char* scene : {"Game", "Main"}) {
    SCOPED_TRACE(scene);
    OffscreenEngine shot(w, h);
    Engine& engine = shot.GetEngine();
    RegisterGameContent(engine);
    engine.LoadScene(scene);
    engine.ApplyPendingSceneLoad();
    shot.Step(60);
    shot.SaveIfAsked((std::string(scene) + "-" + std::to_string(w) + "x" + std::to_string(h) + ".png").c_str());
    // Marked after the look was saved, so that what is checked is unmistakable.
    engine.GetAssets().AddSprite({"Marked", Sprite::Style::Flat, MARKED, {64, 64}});
    ASSERT_NE(GameProbe::FindObject(engine, "Background"), nullptr);
    GameProbe::FindObject(engine, "Background")->GetComponent<Image>()->sprite = engine.GetAssets().FindSprite("Marked");
    shot.Step();
    const std::pair<int, int> edges[] = {{0, 0},     {w / 2, 0},     {w - 1, 0},     {0, h / 2},
                                         {w - 1, h / 2}, {0, h - 1}, {w / 2, h - 1}, {w - 1, h - 1}};
    for (auto [x, y] : edges) EXPECT_LE(ColorDistance(shot.Pixel(x, y), MARKED), 2) << x << "," << y;
  }
}

INSTANTIATE_TEST_SUITE_P(Windows, ScreenFill,
                         testing::Values(Size{720, 1280}, Size{1080, 2400}, Size{1170, 2532}, Size{1536, 2048},
                                         Size{800, 1280}, Size{1920, 1080}, Size{1280, 720}),
                         [](const auto& info) {
                           return std::to_string(info.param.width) + "x" + std::to_string(info.param.height);
                         });

// Panels and dialogs dim the whole of a tall phone's screen: every edge shows
// the same shade, darker than the bare background.
class ShadeFill : public testing::Test {
 protected:
  static constexpr int W = 1170, H = 2532;
  ShadeFill() {
    RegisterGameContent(shot.GetEngine());
    shot.GetEngine().LoadScene("Game");
    shot.GetEngine().ApplyPendingSceneLoad();
    shot.Step(60);
    plain = shot.Pixel(1, H / 2);
  }
  // isBandAcrossTheMiddle: the panel's own band runs across the screen at
  // mid-height, so the sides there show the band rather than the shade.
  void ExpectShadedEdges(const char* what, bool isBandAcrossTheMiddle = false) {
    const std::pair<int, int> edges[] = {{1, 1}, {W / 2, 1}, {W - 2, 1}, {1, H / 2}, {W - 2, H / 2},
                                         {1, H - 2}, {W / 2, H - 2}, {W - 2, H - 2}};
    for (auto [x, y] : edges) {
      if (!(isBandAcrossTheMiddle && y == H / 2)) {
        EXPECT_EQ(shot.Pixel(x, y), shot.Pixel(1, 1)) << what << " at " << x << "," << y;
      }
      EXPECT_GE(ColorDistance(shot.Pixel(x, y), plain), 6) << what << " leaves " << x << "," << y << " undimmed";
    }
  }
  OffscreenEngine shot{W, H};
  Color32 plain;
};

TEST_F(ShadeFill, DialogShadeCoversTheWholeScreen) {
  Alert::Show("No Internet", "Please check your internet connection!", 1, nullptr, {{"Retry", nullptr}, {"Cancel", nullptr}});
  shot.Step(60);
  shot.SaveIfAsked("dialog-1170x2532.png");
  ExpectShadedEdges("the dialog");
  Alert::alertStack.back()->OnButtonClick(nullptr);  // the stack outlives the engine
  shot.Step(30);
  EXPECT_TRUE(Alert::alertStack.empty());
}

TEST_F(ShadeFill, GameOverPanelCoversTheWholeScreen) {
  AnimationManager& effects = *AnimationManager::Instance();
  effects.StartRoutine(effects.SlideDownOutOfMove());
  shot.Step(180);
  shot.SaveIfAsked("out-of-moves-1170x2532.png");
  ExpectShadedEdges("the out-of-moves panel");
  BoardManager::Instance()->GameOver();
  shot.Step(240);
  shot.SaveIfAsked("game-over-1170x2532.png");
  ExpectShadedEdges("the game-over panel", true);
  EXPECT_EQ(shot.Pixel(1, H / 2), shot.Pixel(W - 2, H / 2)) << "the band reaches both sides";
}

TEST_F(ShadeFill, TapToContinueStaysReadableAtItsFaintestPulse) {
  AnimationManager& effects = *AnimationManager::Instance();
  effects.StartRoutine(effects.SlideDownOutOfMove());
  Text& label = *effects.textTapToContinue;
  // Past the settling, into the first fade, until the words are at their faintest.
  shot.Step(150);
  ASSERT_TRUE(shot.StepUntil([&] { return label.color.a <= 52; }, 10 * 60)) << "the words never fade to their faintest";
  if (shot.GetEngine().GetLog().Contains("No font found")) GTEST_SKIP() << "DejaVu Sans is not installed";
  shot.SaveIfAsked("tap-to-continue-faintest.png");
  Vec2 middle = shot.OutputPoint(label.gameObject->WorldPosition());
  Color32 plate = shot.Pixel(int(middle.x), int(middle.y) + 60);  // under the words, on the plate
  int brightest = 0;
  for (int dy = -30; dy <= 30; ++dy)
    for (int dx = -200; dx <= 200; ++dx) brightest = std::max(brightest, ColorDistance(shot.Pixel(int(middle.x) + dx, int(middle.y) + dy), plate));
  EXPECT_GT(brightest, 120) << "the words still stand out from their plate";
}
}  // namespace
