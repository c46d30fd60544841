#include "services/house_ad_view.h"

#include <algorithm>
#include <cmath>
#include <map>

#include "platform/camera.h"
#include "platform/clients/house_ad_network.h"
#include "services/ad.h"
#include "shell/object_builder.h"
#include "shell/store_keys.h"

namespace {
using namespace build;
using CardKind = HouseAdNetwork::CardKind;
constexpr Color32 WHITE{255, 255, 255, 255};
constexpr Color32 SOFT{225, 232, 246, 255};
constexpr Color32 TEST_RED{255, 120, 120, 255};
// The banner under dialogs and toasts; a card over everything, as a network's own screen is.
constexpr int BANNER_LAYER = 90;
constexpr int CARD_LAYER = 130;
constexpr Vec2 CARD_SIZE{900, 1400};
constexpr Vec2 CORNER_LEFT{-360, 600}, CORNER_RIGHT{360, 600};

Color32 PromoColor(const std::string& art) {
  static const std::map<std::string, Color32> colors{
      {"invite", {40, 128, 214, 255}}, {"solefit", {46, 150, 104, 255}}, {"rotate", {124, 72, 190, 255}},
      {"best", {196, 128, 24, 255}},   {"combo", {204, 62, 96, 255}},
  };
  auto it = colors.find(art);
  return it == colors.end() ? Color32{60, 70, 100, 255} : it->second;
}

void Square(SceneObject* parent, const std::string& sprite, float cell, float x, float y, float side = 1) {
  Picture(Object(sprite, parent, {x * cell, y * cell}, {side * cell * 0.96f, side * cell * 0.96f}), sprite);
}

// The promotion's picture, made of the game's own pieces, on a grid of `cell`
// units centred on the parent.
void PaintArt(SceneObject* parent, const std::string& art, float cell) {
  if (art == "invite") {
    // Two shapes from two players, fitting together.
    for (auto [x, y] : {std::pair{-1.5f, 0.5f}, {-1.5f, -0.5f}, {-0.5f, -0.5f}, {0.5f, -0.5f}})
      Square(parent, "Blue", cell, x, y);
    for (auto [x, y] : {std::pair{-0.5f, 0.5f}, {0.5f, 0.5f}, {1.5f, 0.5f}, {1.5f, -0.5f}})
      Square(parent, "Pink", cell, x, y);
  } else if (art == "solefit") {
    // A full corner of the board with one place left, lit.
    for (int r = 0; r < 3; ++r)
      for (int c = 0; c < 3; ++c) Square(parent, r == 1 && c == 1 ? "OneEmpty" : "Green", cell, c - 1.f, 1.f - r);
  } else if (art == "rotate") {
    for (auto [x, y] : {std::pair{-1.f, 0.5f}, {0.f, 0.5f}, {1.f, 0.5f}, {0.f, -0.5f}})
      Square(parent, "Purple", cell, x, y);
    SceneObject* sign = Object("RotateSign", parent, {1.2f * cell, -0.9f * cell}, {cell, cell});
    Picture(sign, "RotateSign");
    Label(sign, "Arrow", "\u21bb", 0.7f * cell, {0, 0}, {60, 40, 110, 255}, true);
  } else if (art == "best") {
    // A rising column of scores.
    for (int column = 0; column < 4; ++column)
      for (int height = 0; height <= column; ++height) Square(parent, "Yellow", cell, column - 1.5f, height - 1.5f);
    Label(parent, "Star", "\u2605", 1.1f * cell, {-1.2f * cell, 1.0f * cell}, {255, 230, 120, 255}, true);
  } else {
    // A row and a column about to clear together.
    for (int i = -2; i <= 2; ++i) {
      Square(parent, "Orange", cell, float(i), 0);
      if (i != 0) Square(parent, "Red", cell, 0, float(i));
    }
    for (int i = -2; i <= 2; ++i) Square(parent, "OneEmpty", cell, float(i), 0);
  }
}

// Paints the art afresh and scales it down, where it must, to stand within
// `halfHeight` of its middle: the tallest picture would spill out of a strip.
void Repaint(SceneObject* art, const std::string& name, float cell, float halfHeight) {
  for (auto& child : art->Children()) Engine::Current().Destroy(child.get());
  PaintArt(art, name, cell);
  float reach = 0;
  for (auto& child : art->Children())
    if (!child->IsDestroyed()) reach = std::max(reach, std::fabs(child->AnchoredPosition().y) + child->size.y / 2);
  float scale = reach > halfHeight ? halfHeight / reach : 1;
  art->localScale = {scale, scale, 1};
}
}  // namespace

void HouseAdView::Awake() {
  root = Object("HouseAds", gameObject, {0, 0}, {1080, 1920});
  auto* layer = root->AddComponent<Canvas>();
  layer->overrideSorting = true;
  layer->sortingOrder = BANNER_LAYER;
  root->AddComponent<CanvasScaler>();

  banner = Object(BANNER, root, {0, -960 + BANNER_HEIGHT / 2}, {1080, BANNER_HEIGHT});
  Picture(banner, "HouseAdStrip", WHITE, true);  // a tap on the banner is the banner's, not the board's
  bannerArt = Object("Art", banner, {-470, 0}, {80, 80});
  bannerTitle = Label(banner, "Title", "", 40, {-20, 0}, WHITE, true);
  bannerTitle->gameObject->size = {760, 60};
  bannerTest = Label(banner, "BannerTestMark", "Test Ad", 26, {330, 0}, TEST_RED, true);
  bannerBadge = Label(banner, "Badge", "AD", 28, {490, 0}, SOFT, true)->gameObject;
  banner->SetActive(false);

  card = Object(CARD, root, {0, 0}, {4000, 4000});
  auto* cardLayer = card->AddComponent<Canvas>();
  cardLayer->overrideSorting = true;
  cardLayer->sortingOrder = CARD_LAYER;
  Picture(card, "HouseAdBackdrop", WHITE, true);  // nothing under the card takes a tap
  cardPanel = Object("Panel", card, {0, 0}, CARD_SIZE);
  Picture(cardPanel, "HouseAdPanel");
  cardKind = Label(cardPanel, "Kind", "", 34, {0, 600}, SOFT, true);
  cardTest = Label(cardPanel, TEST_MARK, "Test Ad", 34, {0, 550}, TEST_RED, true);
  cardArt = Object("Art", cardPanel, {0, 200}, {600, 600});
  cardTitle = Label(cardPanel, "Title", "", 68, {0, -240}, WHITE, true);  // the longest title on one line, on every screen
  cardTitle->gameObject->size = {860, 110};
  cardTagline = Label(cardPanel, "Tagline", "", 42, {0, -340}, SOFT);
  cardTagline->gameObject->size = {860, 80};
  cardHint = Label(cardPanel, "Hint", "", 40, {0, -530}, SOFT);
  cardHint->gameObject->size = {860, 80};
  // An interstitial's way on, in the card's lower third, where a thumb is.
  goOn = ButtonObject(cardPanel, GO_ON, "ButtonPrimary", "Continue", {0, -530}, {460, 140}, [] {
           if (HouseAdNetwork* network = Network()) network->CloseCard();
         })->gameObject;
  Button* close = ButtonObject(cardPanel, CLOSE, "RoundButton", "", CORNER_RIGHT, {110, 110}, [] {
    if (HouseAdNetwork* network = Network()) network->CloseCard();
  });
  Label(close->gameObject, "Cross", "\u2715", 56, {0, 0}, WHITE, true);
  closeControl = close->gameObject;
  SceneObject* clock = Object(COUNTDOWN, cardPanel, CORNER_LEFT, {110, 110});
  Picture(clock, "RoundButton");
  countdown = Label(clock, "Seconds", "", 60, {0, 0}, WHITE, true);
  card->SetActive(false);

  // Asks whichever network runs, so that a duplicate view's going changes nothing.
  Engine::Current().GetInput().backKeyTaker = [] { return TakeBackKey(); };
}

HouseAdNetwork* HouseAdView::Network() {
  Ad* ad = Ad::Existing();
  return ad ? dynamic_cast<HouseAdNetwork*>(ad->NetworkInUse()) : nullptr;
}

void HouseAdView::Update() {
  // Only the view of the Ad that runs draws; a duplicate is on its way out.
  Ad* ad = Ad::Existing();
  HouseAdNetwork* network = ad && ad == gameObject->GetComponent<Ad>() ? Network() : nullptr;
  if (!network) {
    banner->SetActive(false);
    card->SetActive(false);
    return;
  }
  if (recordGivenTo != network) {
    // Promotions speak to what the player has and has not done yet.
    network->SetPlayerRecord([] {
      Store& store = Engine::Current().GetStore();
      Ad* running = Ad::Existing();
      return HouseAdNetwork::PlayerRecord{store.GetInt(StoreKeys::BEST_SCORE, 0), running ? running->GetRewardAmount() : 0};
    });
    recordGivenTo = network;
  }
  // Both the banner and the card keep to the window, whatever its shape.
  auto* scaler = root->GetComponent<CanvasScaler>();
  Camera* camera = Engine::Current().MainCamera();
  scaler->matchWidthOrHeight = camera && camera->Aspect() > 1080.f / 1920.f ? 1 : 0;
  scaler->Update();
  ShowBanner(*network);
  ShowCard(*network);
}

void HouseAdView::ShowBanner(HouseAdNetwork& network) {
  HouseAdNetwork::Creative shown = network.OnScreen().banner;
  banner->SetActive(shown.promo != nullptr);
  if (!shown.promo) return;
  Camera* camera = Engine::Current().MainCamera();
  float scale = root->localScale.x;
  if (camera && scale > 0) {
    float viewHeight = 2 * camera->orthographicSize / scale;
    Vec3 centre = camera->gameObject->WorldPosition();
    banner->size = {viewHeight * camera->Aspect(), BANNER_HEIGHT};
    banner->SetAnchoredPosition({centre.x / scale, (centre.y / scale) - viewHeight / 2 + BANNER_HEIGHT / 2});
    // The art and the marks keep to the strip's ends, however wide the window.
    bannerArt->SetAnchoredPosition({-banner->size.x / 2 + 70, 0});
    bannerBadge->SetAnchoredPosition({banner->size.x / 2 - 50, 0});
    bannerTest->gameObject->SetAnchoredPosition({banner->size.x / 2 - 210, 0});
  }
  bannerTest->gameObject->SetActive(shown.isTest);
  if (bannerShown == shown.promo) return;
  bannerShown = shown.promo;
  banner->GetComponent<Image>()->color = PromoColor(shown.promo->art);
  bannerTitle->text = shown.promo->title;
  Repaint(bannerArt, shown.promo->art, 22, 0.42f * BANNER_HEIGHT);
}

void HouseAdView::ShowCard(HouseAdNetwork& network) {
  HouseAdNetwork::Screen screen = network.OnScreen();
  card->SetActive(screen.card != CardKind::None);
  if (screen.card == CardKind::None) {
    cardShown = nullptr;
    return;
  }
  if (cardShown != screen.cardCreative.promo || cardKindShown != int(screen.card)) {
    cardShown = screen.cardCreative.promo;
    cardKindShown = int(screen.card);
    FillCard(network);
  }
  bool isRewarded = screen.card == CardKind::Rewarded;
  closeControl->SetActive(screen.isCloseShown);
  goOn->SetActive(!isRewarded && screen.isCloseShown);
  // An interstitial counts down to its close control, a rewarded card to its reward.
  countdown->gameObject->Parent()->SetActive(isRewarded || !screen.isCloseShown);
  countdown->text = std::to_string(int(std::ceil(screen.secondsLeft)));
  cardHint->text = isRewarded              ? "Watch to the end to earn rotations"
                   : screen.isCloseShown ? ""
                                         : "The game goes on in a moment";
}

void HouseAdView::FillCard(HouseAdNetwork& network) {
  HouseAdNetwork::Screen screen = network.OnScreen();
  const HouseAdNetwork::Promo& promo = *screen.cardCreative.promo;
  cardPanel->GetComponent<Image>()->color = PromoColor(promo.art);
  cardKind->text = screen.card == CardKind::Rewarded ? "REWARDED VIDEO" : "ADVERT";
  cardTest->gameObject->SetActive(screen.cardCreative.isTest);
  cardTitle->text = promo.title;
  cardTagline->text = promo.tagline;
  Repaint(cardArt, promo.art, 130, cardArt->size.y / 2);
  countdown->gameObject->Parent()->SetAnchoredPosition(screen.card == CardKind::Rewarded ? CORNER_LEFT : CORNER_RIGHT);
}

bool HouseAdView::TakeBackKey() {
  HouseAdNetwork* network = Network();
  if (!network || network->OnScreen().card == CardKind::None) return false;
  // The back key closes the card where its close control would; until then it does nothing.
  network->CloseCard();
  return true;
}
