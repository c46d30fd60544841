#pragma once
#include "platform/component.h"

class HouseAdNetwork;
class SceneObject;
class Text;

// Draws what the house advertising network has on the screen, over every
// scene: the banner strip along the bottom of the window, and the full-screen
// interstitial and rewarded cards with their close control and countdown.
// While a card is up it owns the screen: it takes every tap and the back key.
// Sits on the process's Ad, so it lives exactly as long as the network it
// shows; with another network it stays empty.
class HouseAdView : public ComponentOf<HouseAdView> {
 public:
  // Names of the parts, for tools and tests.
  static constexpr const char* BANNER = "HouseAdBanner";
  static constexpr const char* CARD = "HouseAdCard";
  static constexpr const char* CLOSE = "HouseAdClose";
  static constexpr const char* COUNTDOWN = "HouseAdCountdown";
  static constexpr const char* GO_ON = "HouseAdContinue";  // an interstitial's own close, once it may close
  static constexpr const char* TEST_MARK = "HouseAdTestMark";  // on a card served as a test
  // The banner strip in interface units; the game screen keeps it free.
  static constexpr float BANNER_HEIGHT = 84;

  void Awake() override;
  void Update() override;

 private:
  static HouseAdNetwork* Network();
  void ShowBanner(HouseAdNetwork& network);
  void ShowCard(HouseAdNetwork& network);
  // Rebuilds the card's art and words for another creative.
  void FillCard(HouseAdNetwork& network);
  // The back key closes a card where its close control would; until then it
  // does nothing. False when no card is up.
  static bool TakeBackKey();

  // Non-owning; children of this object, built in Awake.
  SceneObject* root = nullptr;
  SceneObject* banner = nullptr;
  SceneObject* bannerArt = nullptr;
  Text* bannerTitle = nullptr;
  Text* bannerTest = nullptr;
  SceneObject* bannerBadge = nullptr;
  SceneObject* card = nullptr;
  SceneObject* cardPanel = nullptr;
  SceneObject* cardArt = nullptr;
  Text* cardKind = nullptr;
  Text* cardTitle = nullptr;
  Text* cardTagline = nullptr;
  Text* cardHint = nullptr;
  Text* cardTest = nullptr;
  SceneObject* closeControl = nullptr;
  SceneObject* goOn = nullptr;
  Text* countdown = nullptr;
  const void* bannerShown = nullptr;  // the promotions now drawn, to rebuild only on change
  const void* cardShown = nullptr;
  int cardKindShown = 0;
  const HouseAdNetwork* recordGivenTo = nullptr;  // the network told how to read the player's record
};
