/*
 * Tests the SDL app from both ends: how command line arguments become options, and whether a run
 * with a screenshot option saves the right picture. The first part feeds a table of argument lists
 * to ParseCommandLine. The second builds a one-object scene that changes colour at a known game
 * time, lets the app run until it stops by itself, and reads the middle pixel of the saved PNG.
 */
#include "platform/sdl/sdl_app.h"

#include <SDL.h>
#include <SDL_image.h>
#include <gtest/gtest.h>

#include <random>

#include "offscreen_engine.h"
#include "platform/camera.h"
#include "platform/ui.h"

namespace {
// One argument list and what it should give. The fields after expected default to zero or empty,
// which is also what the options must hold when a flag is absent, so a case names only what its
// flags change.
struct ParseCase {
  const char* name;
  std::vector<const char*> args;
  CommandLine expected;
  const char* screenshot = "";
  double after = 0;
  int width = 0, height = 0;
  double quitAfter = 0;
  float dpi = 0;
  const char* scene = "";
};

class CommandLineParse : public testing::TestWithParam<ParseCase> {};

TEST_P(CommandLineParse, ReadsTheOptions) {
  // The program's name takes the first place, as in main, and the case's arguments follow it.
  std::vector<const char*> argv{"tessarune"};
  argv.insert(argv.end(), GetParam().args.begin(), GetParam().args.end());
  SdlApp::Options options;
  std::string message;
  ASSERT_EQ(ParseCommandLine(int(argv.size()), argv.data(), options, message), GetParam().expected) << message;
  // Help and errors must both explain the usage. The options are not examined then, as there is no
  // run to use them.
  if (GetParam().expected != CommandLine::Run) {
    EXPECT_NE(message.find("usage:"), std::string::npos);
    return;
  }
  EXPECT_EQ(options.screenshotPath, GetParam().screenshot);
  EXPECT_DOUBLE_EQ(options.screenshotAfter, GetParam().after);
  EXPECT_EQ(options.width, GetParam().width);
  EXPECT_EQ(options.height, GetParam().height);
  EXPECT_DOUBLE_EQ(options.quitAfter, GetParam().quitAfter);
  EXPECT_EQ(options.dpi, GetParam().dpi);
  EXPECT_EQ(options.firstScene, GetParam().scene);
}

INSTANTIATE_TEST_SUITE_P(
    Arguments, CommandLineParse,
    testing::Values(ParseCase{"Nothing", {}, CommandLine::Run},
                    ParseCase{"Screenshot", {"--screenshot", "a.png", "--after", "2.5"}, CommandLine::Run, "a.png", 2.5},
                    ParseCase{"Size", {"--size", "540x960"}, CommandLine::Run, "", 0, 540, 960},
                    ParseCase{"Help", {"--help"}, CommandLine::Help},
                    ParseCase{"Unknown", {"--fast"}, CommandLine::Error},
                    ParseCase{"MissingValue", {"--screenshot"}, CommandLine::Error},
                    ParseCase{"NegativeTime", {"--screenshot", "a.png", "--after", "-1"}, CommandLine::Error},
                    ParseCase{"NotATime", {"--screenshot", "a.png", "--after", "soon"}, CommandLine::Error},
                    ParseCase{"AfterWithoutScreenshot", {"--after", "1"}, CommandLine::Error},
                    ParseCase{"BadSize", {"--size", "540"}, CommandLine::Error},
                    ParseCase{"QuitAfter", {"--quit-after", "2"}, CommandLine::Run, "", 0, 0, 0, 2},
                    ParseCase{"QuitAfterNothing", {"--quit-after", "0"}, CommandLine::Error},
                    ParseCase{"QuitAfterScreenshot", {"--screenshot", "a.png", "--quit-after", "1"}, CommandLine::Error},
                    ParseCase{"Dpi", {"--dpi", "160"}, CommandLine::Run, "", 0, 0, 0, 0, 160},
                    ParseCase{"ZeroDpi", {"--dpi", "0"}, CommandLine::Error},
                    ParseCase{"DumpWithoutScreenshot", {"--dump", "a.json"}, CommandLine::Error},
                    ParseCase{"Scene", {"--scene", "Game"}, CommandLine::Run, "", 0, 0, 0, 0, 0, "Game"},
                    ParseCase{"UnknownScene", {"--scene", "Shop"}, CommandLine::Error}),
    [](const auto& info) { return std::string(info.param.name); });

constexpr Color32 BEFORE{200, 40, 40, 255};
constexpr Color32 AFTER{40, 200, 90, 255};

// Turns the whole screen from one colour to another half a second into the game.
class Reveal : public ComponentOf<Reveal> {
 public:
  // Half a second lies between the two shot times below, 0.2 and 1.0, so the first must still find
  // BEFORE and the second AFTER.
  void Start() override {
    Invoke([this] { gameObject->GetComponent<Image>()->color = AFTER; }, 0.5f);
  }
};

struct ShotCase {
  double after;
  Color32 expected;
};

class Screenshot : public testing::TestWithParam<ShotCase> {};

TEST_P(Screenshot, SavesThePictureAfterThatMuchGameTime) {
  std::random_device source;
  // The random number keeps test runs that share the temporary folder from overwriting each
  // other's picture.
  auto file = std::filesystem::temp_directory_path() / ("tessarune-shot-" + std::to_string(source()) + ".png");
  SdlApp app;
  SdlApp::Options options;
  options.screenshotPath = file;
  options.screenshotAfter = GetParam().after;
  options.width = 180;
  options.height = 320;
  ASSERT_TRUE(app.Init(options));
  Engine& engine = app.GetEngine();
  engine.RegisterScene("Shot", [](Scene&) {
    Engine& e = Engine::Current();
    e.CreateObject("Main Camera")->AddComponent<Camera>();
    SceneObject* canvas = e.CreateObject("Canvas");
    canvas->AddComponent<Canvas>();
    canvas->AddComponent<CanvasScaler>()->Update();
    SceneObject* cover = e.CreateObject("Cover", canvas);
    // The same 9:16 shape as the 180 by 320 output, six times as large each way.
    cover->size = {1080, 1920};
    cover->AddComponent<Image>()->color = BEFORE;
    cover->AddComponent<Reveal>();
  });
  app.OpenScene("Shot");
  // Nothing here asks the app to quit, so the test relies on Run returning by itself once the
  // picture is taken.
  EXPECT_EQ(app.Run(), 0);
  app.Shutdown();

  SDL_Surface* loaded = IMG_Load(file.c_str());
  ASSERT_NE(loaded, nullptr) << IMG_GetError();
  // Converted so that the bytes read below are in the order R, G, B, A whatever format the loader
  // chose.
  SDL_Surface* picture = SDL_ConvertSurfaceFormat(loaded, SDL_PIXELFORMAT_RGBA32, 0);
  EXPECT_EQ(picture->w, 180);
  EXPECT_EQ(picture->h, 320);
  // Row 160, column 90: the middle of the 180 by 320 picture, at four bytes a pixel.
  const auto* p = static_cast<const uint8_t*>(picture->pixels) + 160 * picture->pitch + 90 * 4;
  // Alpha is filled in as 255 and plays no part, since ColorDistance compares only red, green and
  // blue. Each may be off by 2.
  EXPECT_LE(ColorDistance({p[0], p[1], p[2], 255}, GetParam().expected), 2);
  SDL_FreeSurface(picture);
  SDL_FreeSurface(loaded);
  std::filesystem::remove(file);
}

INSTANTIATE_TEST_SUITE_P(Times, Screenshot, testing::Values(ShotCase{0.2, BEFORE}, ShotCase{1.0, AFTER}));
}  // namespace
