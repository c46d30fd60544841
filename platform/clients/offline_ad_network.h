#pragma once
#include <cstdint>
#include <functional>
#include <memory>
#include <vector>

#include "platform/clients/ad_network.h"

// This machine has no advertising network configured: every load fails with
// FAILURE, answered on the first frame after the one it was asked in, as a
// network that cannot be reached answers. Nothing ever loads, so nothing shows.
class OfflineAdNetwork : public AdNetwork {
 public:
  static constexpr const char* FAILURE = "No advertising network is configured";

  explicit OfflineAdNetwork(Log& log);
  void Initialize(const std::string& appID) override;
  std::shared_ptr<BannerView> CreateBanner(const std::string& unitID, AdSize size, AdPosition position) override;
  std::shared_ptr<InterstitialAd> CreateInterstitial(const std::string& unitID) override;
  std::shared_ptr<RewardedAd> CreateRewardedAd(const std::string& unitID) override;
  void Pump() override;

  // Answers waiting for a later frame; shared with the adverts, which may outlive the network.
  class Answers {
   public:
    void Add(std::function<void()> raise);
    void RaiseDue();

   private:
    struct Answer {
      uint64_t askedInFrame;
      std::function<void()> raise;
    };
    std::vector<Answer> waiting;
  };

 private:
  Log& log;
  std::shared_ptr<Answers> answers = std::make_shared<Answers>();
};
