#include <gtest/gtest.h>

#include "platform/camera.h"
#include "platform/headless/headless_driver.h"
#include "shell/full_screen.h"
#include "shell/scaler_fitter.h"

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
  };
  for (const Case& c : cases) {
    EXPECT_EQ(ScalerFitter::IsTablet(c.width, c.height, c.dpi), c.isTablet) << c.width << "x" << c.height;
    EXPECT_EQ(ScalerFitter::IsTablet(c.height, c.width, c.dpi), c.isTablet) << "swapped " << c.width;
  }
  driver.GetEngine().Device().width = 1200, driver.GetEngine().Device().height = 1920, driver.GetEngine().Device().dpi = 320;
  EXPECT_TRUE(ScalerFitter::IsTablet());
  EXPECT_FALSE(ScalerFitter::IsTablet(-1, -1, 420));
}

TEST(ScreenFitting, ScalerMatchesHeightOnTabletsAndWidthOnPhones) {
  HeadlessDriver::Options options;
  options.screenWidth = 1200, options.screenHeight = 1920;
  HeadlessDriver driver(options);
  driver.GetEngine().Device().dpi = 320;
  driver.GetEngine().RegisterScene("Fit", [](Scene&) {
    SceneObject* canvas = Engine::Current().CreateObject("Canvas");
    auto* scaler = canvas->AddComponent<CanvasScaler>();
    canvas->AddComponent<ScalerFitter>()->scaler = scaler;
  });
  driver.OpenScene("Fit");
  EXPECT_EQ(driver.GetEngine().FindObjectOfType<CanvasScaler>()->matchWidthOrHeight, 1.f);
  driver.GetEngine().Device().dpi = 480;
  driver.GetEngine().FindObjectOfType<ScalerFitter>()->ChangeScaler();
  EXPECT_EQ(driver.GetEngine().FindObjectOfType<CanvasScaler>()->matchWidthOrHeight, 0.f);
}

TEST(ScreenFitting, FullScreenPictureSpansTheViewsLongerSide) {
  HeadlessDriver::Options options;
  options.screenWidth = 1080, options.screenHeight = 1920;  // a view 10 high and 5.625 wide
  HeadlessDriver driver(options);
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
  EXPECT_EQ(picture->WorldPosition(), (Vec3{0, 0, 0}));
  EXPECT_FLOAT_EQ(picture->localScale.x, 0.25f);
  EXPECT_FLOAT_EQ(picture->localScale.y, 0.25f);
  EXPECT_EQ(picture->localScale.z, 0.f);
}
