/*
 * Three ads of different kinds push tagged failure messages into one shared list, so a single
 * comparison checks both the text and the order of the answers. The network is pumped first within
 * the requesting frame, then again after the driver has stepped, which shows that a new frame
 * releases the answers and extra pumps do not.
 */
#include "platform/clients/offline_ad_network.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "platform/headless/headless_driver.h"

// A network that cannot be reached answers on a later frame, never inside the
// request or in the frame that asked, however often it is pumped meanwhile.
TEST(OfflineAdNetwork, EveryAnswerWaitsForAFrameAfterItsRequest) {
  HeadlessDriver driver;
  OfflineAdNetwork network(driver.GetLog());
  std::vector<std::string> answers;
  auto banner = network.CreateBanner("unit", AdSize{}, AdPosition::Bottom);
  auto interstitial = network.CreateInterstitial("unit");
  auto video = network.CreateRewardedAd("unit");
  banner->events.onAdFailedToLoad = [&](const AdError& e) { answers.push_back("banner: " + e.message); };
  interstitial->events.onAdFailedToLoad = [&](const AdError& e) { answers.push_back("interstitial: " + e.message); };
  video->events.onAdFailedToLoad = [&](const AdError& e) {
    answers.push_back("video: " + e.message);
    video->LoadAd({});  // asked again from inside the answer
  };
  video->events.onAdFailedToShow = [&](const AdError& e) { answers.push_back("video show: " + e.message); };

  banner->LoadAd({});
  interstitial->LoadAd({});
  video->LoadAd({});
  // Showing an ad that has not loaded fails as well, and that failure queues behind the three load
  // failures.
  video->Show();
  for (int pump = 0; pump < 3; ++pump) network.Pump();
  EXPECT_TRUE(answers.empty()) << "answered in the frame that asked";

  driver.Step();
  network.Pump();
  const std::string failure = OfflineAdNetwork::FAILURE;
  EXPECT_EQ(answers, (std::vector<std::string>{"banner: " + failure, "interstitial: " + failure,
                                               "video: " + failure, "video show: " + failure}));
  answers.clear();
  network.Pump();
  EXPECT_TRUE(answers.empty()) << "the request made inside an answer was answered in the same frame";
  // Only the video ad asked again, so the next frame brings one answer instead of four.
  driver.Step();
  network.Pump();
  EXPECT_EQ(answers, std::vector<std::string>{"video: " + failure});
}
