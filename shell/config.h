/*
 * Gathers the game's shared values as static members, so they can be read without a Config object;
 * a component is needed only for Awake to run. Awake settles whether this is the first launch, and
 * the log helpers pass messages on only while isDebug is true.
 */
#pragma once
#include <string>

#include "platform/component.h"

// The game's fixed settings and its three process-wide flags. A Config
// component sits in each scene so that its creation step runs.
class Config : public ComponentOf<Config> {
 public:
#ifdef TESSARUNE_DEBUG_MODE
  // The macro must be set alike for the whole build, since this is one inline variable and every
  // source file has to see the same definition.
  static inline bool isDebug = true;
#else
  static inline bool isDebug = false;
#endif
  static inline std::string appID = "2";
  static inline std::string appName = "Tessarune";
  static inline std::string appLink = "https://tessarune.example/app";
  static inline std::string appPrivacyLink = "https://tessarune.example/privacy";
  static inline std::string api = "https://tessarune.example";
  static inline std::string supportEmail = "support@tessarune.example";
  static inline const std::string adAppID = "tessarune-app";
  static inline const std::string adBannerID = "tessarune-banner";
  static inline const std::string adInterstitialID = "tessarune-interstitial";
  static inline const std::string adRewardID = "tessarune-reward";
  // Starting at 3 and taking 1 each time leaves 0 after three uses; adding 2 then allows two more.
  // The advert scenarios expect these amounts.
  static inline int initialRewardAmount = 3;
  static inline int addRewardAmount = 2;
  static inline int deductRewardAmount = 1;
  static inline int gameNoToShowRatePanel = 10;
  static inline std::string rateAlertTitle = "Rate Us";
  static inline std::string rateNowButtonLabel = "Rate Now";
  static inline std::string rateLaterButtonLabel = "Later";
  static inline std::string rateDescription = "Please support us by Rating 5 Star!";
  // Built once at startup from appName, which must stay declared above it.
  static inline const std::string shareSubject = "Play this Game - " + appName;
  static inline const std::string shareBody =
      "I just played " + appName + "! Play this game I am sure you will like it: " + appLink;
  static inline const std::string shareImageName = "share.png";
  // The text shared from the end of a game, with its score.
  static std::string ShareBodyWithScore(int score) {
    return "I scored " + std::to_string(score) + " in " + appName +
           "! Play this game I am sure you will like it: " + appLink;
  }
  // CheckFirstTime stores the key as it sets this, so a second check in the same run turns it
  // false.
  static inline bool isFirstTime = false;
  static inline bool takeTutorial = false;

  void Awake() override;
  static void CheckFirstTime();
  static void Log(const std::string& message);
  static void LogWarning(const std::string& message);
  static void LogError(const std::string& message);
};
