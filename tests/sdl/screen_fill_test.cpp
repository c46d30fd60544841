#include <gtest/gtest.h>

#include <string>

#include "app/scenario/game_probe.h"
#include "offscreen_engine.h"
#include "platform/ui.h"
#include "scenes/game_content.h"

namespace {
constexpr Color32 MARKED{250, 0, 200, 255};  // nothing else in the game has this colour

struct Size {
  int width, height;
};

class ScreenFill : public testing::TestWithParam<Size> {};

// The game screen drawn offscreen at the window's own size: the background
// picture, not the bare clear colour, shows at every edge of the window.
TEST_P(ScreenFill, BackgroundReachesEveryEdgeOfTheWindow) {
  int w = GetParam().width, h = GetParam().height;
  OffscreenEngine shot(w, h);
  Engine& engine = shot.GetEngine();
  RegisterGameContent(engine);
  engine.LoadScene("Game");
  engine.ApplyPendingSceneLoad();
  shot.Step(60);
  shot.SaveIfAsked(("game-" + std::to_string(w) + "x" + std::to_string(h) + ".png").c_str());
  // Marked after the look was saved, so that what is checked is unmistakable.
  engine.GetAssets().AddSprite({"Marked", Sprite::Style::Flat, MARKED, {64, 64}});
  GameProbe::FindObject(engine, "Background")->GetComponent<Image>()->sprite = engine.GetAssets().FindSprite("Marked");
  shot.Step();
  const std::pair<int, int> edges[] = {{0, 0},     {w / 2, 0},     {w - 1, 0},     {0, h / 2},
                                       {w - 1, h / 2}, {0, h - 1}, {w / 2, h - 1}, {w - 1, h - 1}};
  for (auto [x, y] : edges) EXPECT_LE(ColorDistance(shot.Pixel(x, y), MARKED), 2) << x << "," << y;
}

INSTANTIATE_TEST_SUITE_P(Windows, ScreenFill,
                         testing::Values(Size{720, 1280}, Size{1080, 2400}, Size{1170, 2532}, Size{1536, 2048},
                                         Size{800, 1280}, Size{1920, 1080}, Size{1280, 720}),
                         [](const auto& info) {
                           return std::to_string(info.param.width) + "x" + std::to_string(info.param.height);
                         });
}  // namespace
