/*
 * Draws the real game scene offscreen with the house ad network and compares sampled colours over
 * time. Reference colours are taken before the banner comes; later samples must differ where an ad
 * is drawn and match where the game should show. The waits follow the network's own durations, so
 * the steps of the test depend on their order.
 */
#include <gtest/gtest.h>

#include <string>

#include "board/board_manager.h"
#include "offscreen_engine.h"
#include "platform/camera.h"
#include "platform/clients/house_ad_network.h"
#include "scenes/game_content.h"
#include "services/ad.h"

namespace {
struct Size {
  int width, height;
};

// The game screen drawn with the house network's banner and cards.
class HouseAdRender : public testing::TestWithParam<Size> {
 protected:
  HouseAdRender() {
    // The network and the stored values are put in place before the scene loads, so that the game
    // starts with them.
    engine.clients.adNetwork = HouseAdNetworkFactory(engine.GetLog(), AdMode{});
    engine.GetStore().SetInt("isTutorial", 1);
    engine.GetStore().SetInt("_rewardAmount", 0);
    RegisterGameContent(engine);
    engine.LoadScene("Game");
    engine.ApplyPendingSceneLoad();
  }
  // Rounds to whole frames at 60 a second and adds one, so the moment has surely passed: 0.5 s
  // becomes 31 frames.
  void Seconds(double seconds) { shot.Step(int(seconds * 60 + 0.5) + 1); }
  std::string Name(const char* what) const {
    return std::string("house-") + what + "-" + std::to_string(GetParam().width) + "x" +
           std::to_string(GetParam().height) + ".png";
  }
  Color32 HolderPixel() { return shot.PixelAt(BoardManager::Instance()->Holder(1)->WorldPosition()); }
  Color32 BoardPixel() { return shot.PixelAt(BoardManager::Instance()->board->WorldPosition()); }
  // Samples three quarters of the way across, 4 pixels up from the end: at 540x960 that is (405,
  // 956).
  Color32 BottomMiddle() { return shot.Pixel(GetParam().width / 2 + GetParam().width / 4, GetParam().height - 4); }

  // Declared before engine, which is a reference taken from it during construction.
  OffscreenEngine shot{GetParam().width, GetParam().height};
  Engine& engine = shot.GetEngine();
};
}  // namespace

// The banner changes the bottom edge and nothing above it; a card covers the
// holders with its own picture until it closes.
TEST_P(HouseAdRender, TheBannerSitsOnTheBottomEdgeAndACardCoversTheGame) {
  Seconds(1);
  Color32 holder = HolderPixel(), board = BoardPixel();
  Color32 bottom = BottomMiddle();

  Seconds(10);  // the banner comes 10 s into the game
  shot.SaveIfAsked(Name("banner").c_str());
  EXPECT_GT(ColorDistance(BottomMiddle(), bottom), 30) << "the strip is drawn on the bottom edge";
  EXPECT_LT(ColorDistance(HolderPixel(), holder), 8) << "the holders are not covered";

  Ad& ad = *Ad::Instance();
  ad.ShowRewardAdVideo();
  Seconds(2);
  shot.SaveIfAsked(Name("rewarded").c_str());
  EXPECT_GT(ColorDistance(BoardPixel(), board), 60) << "the card covers the game";

  // Two seconds of the card have already run, so this wait ends about two seconds after its full
  // time.
  Seconds(HouseAdNetwork::REWARDED_SECONDS);
  EXPECT_LT(ColorDistance(BoardPixel(), board), 8) << "the card has closed";

  ad.RequestInterstitial();
  Seconds(0.5);
  ad.ShowInterstitial();
  // The card still covers the board half a second past this time, so reaching it does not close
  // the card by itself.
  Seconds(HouseAdNetwork::CLOSE_AFTER_SECONDS + 0.5);
  shot.SaveIfAsked(Name("interstitial").c_str());
  EXPECT_GT(ColorDistance(BoardPixel(), board), 60);
}

INSTANTIATE_TEST_SUITE_P(Screens, HouseAdRender, testing::Values(Size{540, 960}, Size{540, 1200}, Size{768, 1024}),
                         [](const auto& info) {
                           // Test names may hold only letters, digits and underscores, hence the x
                           // between the numbers.
                           return std::to_string(info.param.width) + "x" + std::to_string(info.param.height);
                         });
