/*
 * Keeps one banner, one interstitial and one current rewarded video, plus a reward count that is
 * saved with every change. Awake picks the identifiers, which must happen before the network is
 * first used, because Network initialises it with appID. Each request creates an advert, attaches
 * its handlers, then loads it. Events travel back through OnMainThread and Relay, which post them
 * to the main thread and note them in activity before the handler runs. Update pumps the network.
 */
#include "services/ad.h"

#include <utility>

#include "platform/clients/house_ad_network.h"
#include "services/main_thread_worker.h"
#include "shell/store_keys.h"

namespace {
// Marks debug-mode requests so the network serves them test adverts.
constexpr const char* TEST_DEVICE_ID = "tessarune-test-device";
}  // namespace

// Of this class's own fields only isTesting is carried over; the identifiers and the count stay at
// their defaults until Awake fills them in.
Ad::Ad(const Ad& other) : SingletonDontDestroy<Ad>(other), isTesting(other.isTesting) {}

void Ad::Awake() {
  RegisterSingleton();
  InitRewardAmount();
}

// A duplicate that isn't the registered instance must not open a network of its own.
void Ad::Start() {
  if (Existing() == this) Network();
}

void Ad::Update() {
  if (!network) return;
  network->Pump();
  Engine::Current().WakeWithin(network->SecondsUntilWork());
}

// Despite its name, this also chooses the advert identifiers: test units in debug mode, the
// configured ones otherwise.
void Ad::InitRewardAmount() {
  if (Config::isDebug) {
    Engine::Current().GetLog().Info("Test Ad at: " + gameObject->Name());
    // The network's published test units.
    appID = HouseAdNetwork::TEST_APP_ID, bannerID = HouseAdNetwork::TEST_BANNER_ID,
    interstitialID = HouseAdNetwork::TEST_INTERSTITIAL_ID, rewardID = HouseAdNetwork::TEST_REWARDED_ID;
  } else {
    appID = Config::adAppID, bannerID = Config::adBannerID, interstitialID = Config::adInterstitialID,
    rewardID = Config::adRewardID;
  }
  Store& store = Engine::Current().GetStore();
  // Seeds the count only when the key is missing; a stored value, even 0, is kept.
  if (!store.HasKey(StoreKeys::REWARD_AMOUNT)) store.SetInt(StoreKeys::REWARD_AMOUNT, Config::initialRewardAmount);
  rewardAmount = store.GetInt(StoreKeys::REWARD_AMOUNT, Config::initialRewardAmount);
}

void Ad::DeductRewardAmount() {
  rewardAmount -= 1;
  Engine::Current().GetStore().SetInt(StoreKeys::REWARD_AMOUNT, rewardAmount);
}

void Ad::AddRewardAmount(int reward) {
  // Zero asks for the configured default. Otherwise a count of 3 and a reward of 2 is saved as 5.
  if (reward == 0) reward = Config::addRewardAmount;
  rewardAmount += reward;
  Engine::Current().GetStore().SetInt(StoreKeys::REWARD_AMOUNT, rewardAmount);
}

// Created on first use, so a request made after Awake but before Start still gets an initialised
// network, and Start then finds it in place.
AdNetwork& Ad::Network() {
  if (!network) {
    network = Engine::Current().clients.adNetwork();
    network->Initialize(appID);
  }
  return *network;
}

AdRequest Ad::CreateAdRequest() const {
  AdRequest::Builder builder;
  if (Config::isDebug) builder.AddTestDevice(TEST_DEVICE_ID);
  if (Config::appID == "1") builder.AddKeyword("game");
  return builder.TagForChildDirectedTreatment(false).Build();
}

void Ad::RequestBanner(bool bannerOnBottom) {
  DestroyBanner();
  bannerView = Network().CreateBanner(bannerID, AdSize::Banner(), bannerOnBottom ? AdPosition::Bottom : AdPosition::Top);
  // Handlers go on before LoadAd, so an event raised during loading isn't missed.
  bannerView->events = BannerHandlers();
  Note(bannerOnBottom ? "request banner bottom" : "request banner top");
  bannerView->LoadAd(CreateAdRequest());
}

void Ad::RequestInterstitial() {
  if (interstitial) interstitial->Destroy();
  interstitial = Network().CreateInterstitial(interstitialID);
  interstitial->events = InterstitialHandlers();
  Note("request interstitial");
  interstitial->LoadAd(CreateAdRequest());
}

std::shared_ptr<RewardedAd> Ad::RequestRewardAdVideo(std::function<void()> OnAdLoaded,
                                                     std::function<void(const AdReward&)> OnUserEarnedReward,
                                                     std::function<void(const AdError&)> OnAdFailedToLoad,
                                                     std::function<void(const AdError&)> OnAdFailedToShow,
                                                     std::function<void()> OnAdClosed,
                                                     std::function<void()> OnAdOpening) {
  // Replaces the current video; a caller still holding the earlier pointer keeps that one alive
  // and can pass it to ShowRewardAdVideo. Each callback may be empty, because Relay checks before
  // calling.
  rewardedAd = Network().CreateRewardedAd(rewardID);
  RewardedAdEvents& events = rewardedAd->events;
  events.onAdLoaded = OnMainThread("rewarded loaded", std::move(OnAdLoaded));
  events.onAdFailedToLoad = OnMainThread("rewarded failed to load", std::move(OnAdFailedToLoad));
  events.onAdOpening = OnMainThread("rewarded opening", std::move(OnAdOpening));
  events.onAdFailedToShow = OnMainThread("rewarded failed to show", std::move(OnAdFailedToShow));
  events.onUserEarnedReward = OnMainThread("rewarded earned reward", std::move(OnUserEarnedReward));
  events.onAdClosed = OnMainThread("rewarded closed", std::move(OnAdClosed));
  Note("request rewarded");
  rewardedAd->LoadAd(CreateAdRequest());
  return rewardedAd;
}

void Ad::ShowInterstitial(std::function<void()> whenClosed) {
  if (interstitial && interstitial->IsLoaded()) {
    Note("show interstitial");
    // Stored before Show, so the close event finds it however soon it comes. When nothing is
    // ready, whenClosed runs directly below, so the caller's flow still goes on.
    afterInterstitial = std::move(whenClosed);
    interstitial->Show();
    return;
  }
  Note("interstitial not ready");
  Config::Log("Interstitial is not ready yet");
  if (whenClosed) whenClosed();
}

void Ad::ShowRewardAdVideo(std::shared_ptr<RewardedAd> video) {
  if (!video) video = rewardedAd;
  if (!video || !video->IsLoaded()) {
    Note("rewarded not ready");
    Config::Log("Rewarded ad is not ready yet");
    return;
  }
  Note("show rewarded");
  video->Show();
}

void Ad::DestroyBanner() {
  if (!bannerView) return;
  bannerView->Destroy();
  bannerView.reset();
  Note("destroy banner");
}

void Ad::Note(std::string entry) {
  if (activity.size() == ACTIVITY_KEPT) activity.pop_front();
  activity.push_back(std::move(entry));
}

namespace {
// What an event adds to its activity entry.
std::string Detail() { return ""; }
std::string Detail(const AdError& error) { return ": " + error.message; }
std::string Detail(const AdReward&) { return ""; }
}  // namespace

// Works in two stages. The outer function runs on whichever thread raises the event and only
// posts; the arguments are captured by value because the references may not outlast the call. The
// posted part runs on the main thread and tests self before touching this, since the manager may
// have been destroyed in between. A banner failure with the message "timeout" is noted as "banner
// failed to load: timeout".
template <class... Args>
std::function<void(const Args&...)> Ad::Relay(std::string event, std::function<void(const Args&...)> handler) {
  ObjectRef self(gameObject);
  return [this, self, event, handler](const Args&... args) {
    MainThreadWorker::Post([this, self, event, handler, args...] {
      if (!self) return;
      Note(event + Detail(args...));
      if (handler) handler(args...);
    });
  };
}

// These overloads let callers pass plain lambdas: Relay can't deduce its argument types from a
// lambda, while std::function selects the overload whose signature the lambda accepts.
std::function<void()> Ad::OnMainThread(std::string event, std::function<void()> handler) {
  return Relay(std::move(event), std::move(handler));
}

std::function<void(const AdError&)> Ad::OnMainThread(std::string event,
                                                     std::function<void(const AdError&)> handler) {
  return Relay(std::move(event), std::move(handler));
}

std::function<void(const AdReward&)> Ad::OnMainThread(std::string event,
                                                      std::function<void(const AdReward&)> handler) {
  return Relay(std::move(event), std::move(handler));
}

void Ad::ShowBannerBackground(bool shown) {
  MainThreadWorker::Post([shown] {
    // Looks the manager up when the posted work runs, so no pointer is held to one that may be
    // gone by then.
    Ad* ad = Existing();
    if (ad && ad->onBannerShown) ad->onBannerShown(shown);
  });
}

AdEvents Ad::BannerHandlers() {
  AdEvents events;
  events.onAdLoaded = OnMainThread("banner loaded", [] {
    ShowBannerBackground(true);
    Config::Log("HandleAdLoaded Banner event received");
  });
  events.onAdFailedToLoad = OnMainThread("banner failed to load", [](const AdError& error) {
    ShowBannerBackground(false);
    Config::Log("HandleFailedToReceiveAd Banner event received with message: " + error.message);
  });
  events.onAdOpening = OnMainThread("banner opening", [] { Config::Log("HandleAdOpened Banner event received"); });
  events.onAdClosed = OnMainThread("banner closed", [] { Config::Log("HandleAdClosed Banner event received"); });
  events.onAdLeavingApplication = OnMainThread(
      "banner leaving the application", [] { Config::Log("HandleAdLeftApplication Banner event received"); });
  return events;
}

AdEvents Ad::InterstitialHandlers() {
  AdEvents events;
  events.onAdLoaded =
      OnMainThread("interstitial loaded", [] { Config::Log("HandleInterstitialLoaded event received"); });
  events.onAdFailedToLoad = OnMainThread("interstitial failed to load", [](const AdError& error) {
    Config::Log("HandleInterstitialFailedToLoad event received with message: " + error.message);
  });
  events.onAdOpening =
      OnMainThread("interstitial opening", [] { Config::Log("HandleInterstitialOpened event received"); });
  events.onAdClosed = OnMainThread("interstitial closed", [this] {
    Config::Log("HandleInterstitialClosed event received");
    // The exchange empties the slot before the call, so a stored callback runs at most once and
    // may itself call ShowInterstitial to store a new one without losing it.
    if (std::function<void()> next = std::exchange(afterInterstitial, {})) next();
  });
  events.onAdLeavingApplication = OnMainThread("interstitial leaving the application", [] {
    Config::Log("HandleInterstitialLeftApplication event received");
  });
  return events;
}
