/*
 * Answers every advert load with a failure on a later frame. An advert's LoadAd puts a callback
 * into the network's shared Answers queue, stamped with the current frame, and Pump raises those
 * stamped with an earlier one. Adverts hold the queue weakly and queued callbacks hold their
 * advert weakly, so either side may go first and the answer is then dropped.
 */
#include "platform/clients/offline_ad_network.h"

#include "platform/engine.h"

namespace {
using Answers = OfflineAdNetwork::Answers;

// Answers asked for without an engine are stamped 0 and wait until an engine reports a later
// frame.
uint64_t CurrentFrame() { return Engine::HasCurrent() ? Engine::Current().FrameCount() : 0; }

// Schedules the failure on `events` of the advert, unless it is gone or destroyed by then.
template <class Advert>
void AnswerWithFailure(const std::weak_ptr<Answers>& answers, std::weak_ptr<Advert> advert) {
  // Once the network is gone the queue is too, and the load gets no answer.
  if (auto queue = answers.lock())
    queue->Add([advert] {
      auto alive = advert.lock();
      // Checked when the answer is raised, so a Destroy or a change of handler made while it waits
      // still counts.
      if (!alive || alive->isDestroyed || !alive->events.onAdFailedToLoad) return;
      alive->events.onAdFailedToLoad({OfflineAdNetwork::FAILURE});
    });
}

class OfflineBanner : public BannerView, public std::enable_shared_from_this<OfflineBanner> {
 public:
  explicit OfflineBanner(std::weak_ptr<Answers> answers) : answers(std::move(answers)) {}
  // weak_from_this works only on an object owned by a shared_ptr, which CreateBanner makes sure
  // of.
  void LoadAd(const AdRequest&) override { AnswerWithFailure(answers, weak_from_this()); }
  void Destroy() override { isDestroyed = true; }
  bool isDestroyed = false;

 private:
  std::weak_ptr<Answers> answers;
};

class OfflineInterstitial : public InterstitialAd, public std::enable_shared_from_this<OfflineInterstitial> {
 public:
  explicit OfflineInterstitial(std::weak_ptr<Answers> answers) : answers(std::move(answers)) {}
  void LoadAd(const AdRequest&) override { AnswerWithFailure(answers, weak_from_this()); }
  bool IsLoaded() const override { return false; }
  void Show() override {}
  void Destroy() override { isDestroyed = true; }
  bool isDestroyed = false;

 private:
  std::weak_ptr<Answers> answers;
};

class OfflineRewardedAd : public RewardedAd, public std::enable_shared_from_this<OfflineRewardedAd> {
 public:
  explicit OfflineRewardedAd(std::weak_ptr<Answers> answers) : answers(std::move(answers)) {}
  void LoadAd(const AdRequest&) override { AnswerWithFailure(answers, weak_from_this()); }
  bool IsLoaded() const override { return false; }
  // Nothing ever loads; a show asked for anyway fails the way a load does.
  void Show() override {
    if (auto queue = answers.lock())
      queue->Add([advert = weak_from_this()] {
        if (auto alive = advert.lock(); alive && alive->events.onAdFailedToShow)
          alive->events.onAdFailedToShow({OfflineAdNetwork::FAILURE});
      });
  }
  // This advert has no Destroy, but AnswerWithFailure reads the flag from every kind of advert.
  static constexpr bool isDestroyed = false;

 private:
  std::weak_ptr<Answers> answers;
};
}  // namespace

void OfflineAdNetwork::Answers::Add(std::function<void()> raise) {
  waiting.push_back({CurrentFrame(), std::move(raise)});
}

void OfflineAdNetwork::Answers::RaiseDue() {
  uint64_t frame = CurrentFrame();
  // Due answers leave `waiting` before the first is raised, because a handler may call Add and
  // grow the vector.
  std::vector<Answer> due;
  std::erase_if(waiting, [&](Answer& answer) {
    // An answer asked for in frame 7 stays while the frame is 7 and goes out at the first Pump in
    // frame 8 or later.
    if (answer.askedInFrame >= frame) return false;
    due.push_back(std::move(answer));
    return true;
  });
  // Raising may ask again; those answers wait for a later frame.
  for (Answer& answer : due) answer.raise();
}

OfflineAdNetwork::OfflineAdNetwork(Log& log) : log(log) {}

void OfflineAdNetwork::Initialize(const std::string&) {
  log.Info("Adverts are not available here: no advertising network is configured, so every advert load fails");
}

std::shared_ptr<BannerView> OfflineAdNetwork::CreateBanner(const std::string&, AdSize, AdPosition) {
  return std::make_shared<OfflineBanner>(answers);
}

std::shared_ptr<InterstitialAd> OfflineAdNetwork::CreateInterstitial(const std::string&) {
  return std::make_shared<OfflineInterstitial>(answers);
}

std::shared_ptr<RewardedAd> OfflineAdNetwork::CreateRewardedAd(const std::string&) {
  return std::make_shared<OfflineRewardedAd>(answers);
}

void OfflineAdNetwork::Pump() { answers->RaiseDue(); }

