#include <gtest/gtest.h>

#include "platform/camera.h"
#include "platform/headless/headless_driver.h"
#include "platform/screen_fit.h"
#include "shell/full_screen.h"
#include "shell/scaler_fitter.h"

namespace {
ScreenMetrics Screen(int width, int height, float dpi = 0) {
  ScreenMetrics screen;
  screen.width = width, screen.height = height, screen.dpi = dpi;
  return screen;
}

HeadlessDriver::Options On(const ScreenMetrics& screen) {
  HeadlessDriver::Options options;
  options.screen = screen;
  return options;
}
}  // namespace

TEST(ScreenFitting, TabletsAreLargeScreensWithALongSideOfEightHundredPixels) {
  HeadlessDriver driver;
  struct Case {
    int width, height;
    float dpi;
    bool isTablet;
  };
  const Case cases[] = {
      {1080, 1920, 420, false},  // about 5.2 inches
      {1200, 1920, 320, true},   // about 7.1 inches
      {1080, 2340, 400, false},  // about 6.4 inches
      {780, 1040, 200, true},    // exactly 6.5 inches
      {480, 790, 50, false},     // huge, but the long side is under 800 pixels
      {800, 600, 0, true},       // no density reported: an infinite diagonal
      {1080, 2400, 393, true},   // a 6.7-inch tall phone counts as a tablet
  };
  for (const Case& c : cases) {
    EXPECT_EQ(ScalerFitter::IsTablet(c.width, c.height, c.dpi), c.isTablet) << c.width << "x" << c.height;
    EXPECT_EQ(ScalerFitter::IsTablet(c.height, c.width, c.dpi), c.isTablet) << "swapped " << c.width;
  }
  driver.SetScreen(Screen(1200, 1920, 320));
  EXPECT_TRUE(ScalerFitter::IsTablet());
  EXPECT_FALSE(ScalerFitter::IsTablet(-1, -1, 420));
}

// The blend follows the screen's shape, whatever IsTablet says, and follows a
// resize: the whole 1080x1920 reference always fits.
TEST(ScreenFitting, ScalerMatchesTheWidthOfNarrowScreensAndTheHeightOfWideOnes) {
  HeadlessDriver driver(On(Screen(1080, 2400, 393)));
  driver.GetEngine().RegisterScene("Fit", [](Scene&) {
    SceneObject* canvas = Engine::Current().CreateObject("Canvas");
    auto* scaler = canvas->AddComponent<CanvasScaler>();
    canvas->AddComponent<ScalerFitter>()->scaler = scaler;
  });
  driver.OpenScene("Fit");
  auto* scaler = driver.GetEngine().FindObjectOfType<CanvasScaler>();
  struct Case {
    int width, height;
    float match;
    Vec2 units;  // the interface's extent
  };
  const Case cases[] = {
      {1080, 2400, 0, {1080, 2400}},  // a tablet by its diagonal, but narrow: the width
      {720, 1280, 0, {1080, 1920}},   // exactly the reference shape
      {1536, 2048, 1, {1440, 1920}},  // 3:4 tablet
      {1920, 1080, 1, {3413.33f, 1920}},
      {1200, 1920, 1, {1200, 1920}},
  };
  for (const Case& c : cases) {
    driver.SetScreen(Screen(c.width, c.height));
    driver.Step();
    EXPECT_EQ(scaler->matchWidthOrHeight, c.match) << c.width << "x" << c.height;
    EXPECT_NEAR(scaler->gameObject->size.x, c.units.x, 0.05) << c.width << "x" << c.height;
    EXPECT_NEAR(scaler->gameObject->size.y, c.units.y, 0.05) << c.width << "x" << c.height;
  }
}

TEST(ScreenFitting, FullScreenPictureCoversTheView) {
  HeadlessDriver driver(On(Screen(1080, 1920)));  // a view 10 high and 5.625 wide
  driver.GetEngine().RegisterScene("Backdrop", [](Scene&) {
    Engine& engine = Engine::Current();
    engine.CreateObject("Camera")->AddComponent<Camera>();
    SceneObject* picture = engine.CreateObject("Picture");
    picture->size = {20, 40};
    picture->localPosition = {3, -2, 5};
    picture->AddComponent<FullScreen>();
  });
  driver.OpenScene("Backdrop");
  SceneObject* picture = driver.GetEngine().FindObjectOfType<FullScreen>()->gameObject;
  // A 20x40 picture matched to the height would be 5 wide and leave bands at
  // the sides; covering, it is 5.625 wide and overhangs at the top and bottom.
  EXPECT_EQ(picture->WorldPosition(), (Vec3{0, 0, 0}));
  EXPECT_FLOAT_EQ(picture->localScale.x, 0.28125f);
  EXPECT_FLOAT_EQ(picture->localScale.y, 0.28125f);
  EXPECT_EQ(picture->localScale.z, 0.f);

  // A 3:4 view, 10 high and 7.5 wide: the width decides all the more.
  driver.SetScreen(Screen(1536, 2048));
  driver.Step();
  EXPECT_FLOAT_EQ(picture->localScale.x, 0.375f);
  // A tall view, 10 high and 4.5 wide: the height decides.
  driver.SetScreen(Screen(1080, 2400));
  driver.Step();
  EXPECT_FLOAT_EQ(picture->localScale.x, 0.25f);
  // Each fit starts from the scale before the first, not from the last fit.
  driver.SetScreen(Screen(1080, 1920));
  driver.Step();
  EXPECT_FLOAT_EQ(picture->localScale.x, 0.28125f);
}

TEST(ScreenFitting, SlidesReachFurtherOnlyWhereTheScreenDoes) {
  EXPECT_FLOAT_EQ(SlideReach(1600, 960, 960), 1600);
  EXPECT_FLOAT_EQ(SlideReach(-1300, 1320, 960), -1787.5f);  // a 9:22 phone
  EXPECT_FLOAT_EQ(SlideReach(1300, 400, 540), 1300);        // a narrower screen keeps the distance
}
