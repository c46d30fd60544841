#include "scenes/menu_scene.h"

#include "board/stored_session.h"
#include "effects/share_picture.h"
#include "platform/camera.h"
#include "scenes/game_assets.h"
#include "scenes/main_menu.h"
#include "scenes/menu_layout.h"
#include "scenes/menu_pictures.h"
#include "scenes/persistent_managers.h"
#include "scenes/scene_builder.h"
#include "scenes/stats_panel.h"
#include "scenes/switch_row.h"
#include "services/install_hint.h"
#include "services/share_lib.h"
#include "shell/audio_manager.h"
#include "shell/calendar_day.h"
#include "shell/daily_game.h"
#include "shell/config.h"
#include "shell/player_stats.h"
#include "shell/store_keys.h"
#include "shell/touch_size.h"
#include "shell/vibration.h"

namespace {
using namespace build;
constexpr Color32 WHITE{255, 255, 255, 255};
constexpr Color32 MUTED{150, 160, 190, 255};
constexpr Color32 GOLD{255, 206, 84, 255};

// Every button sounds; the menu's PanelClose itself is silent.
void CloseButton(SceneObject* content, const std::string& name, Main& menu, SceneObject* panel, float y) {
  ButtonObject(content, name, "ButtonSecondary", "Close", {0, y}, {400, 120}, [&menu, panel] {
    AudioManager::Click();
    menu.PanelClose(panel);
  });
}

// The rows stack from the top, as many as this device has: no Vibration
// switch where nothing can buzz, the home-screen steps only where the player
// must follow them by hand. Spaced so that each row may grow to a
// fingertip's height on a small phone.
SceneObject* BuildSettingsPanel(SceneObject* canvas, Main& menu, AudioManager& audio) {
  Engine& engine = Engine::Current();
  bool canVibrate = engine.clients.haptics && engine.clients.haptics->CanVibrate();
  bool hasInstallSteps = !InstallHint::Steps().empty();
  constexpr float PITCH = 155;
  int rows = 3 + int(canVibrate) + int(hasInstallSteps);
  float top = 480 + PITCH * float(rows - 4) / 2;
  SceneObject* panel = Panel(canvas, "PanelSettings", {840, 2 * top});
  SceneObject* content = panel->Child(0);
  Label(content, "Title", "Settings", 80, {0, top - 85}, WHITE, true);
  float y = top - 235 + PITCH;
  auto nextRow = [&y] { return Vec2{0, y -= PITCH}; };
  Store& store = engine.GetStore();
  const Vec2 row{700, 120};
  audio.toggleSFX = SwitchRow(content, "ToggleSound", "Sound", nextRow(), row, store.GetInt(StoreKeys::IS_SFX, 1) == 1,
                              [](bool on) { AudioManager::Instance()->ToggleSFX(on); });
  audio.toggleMusic = SwitchRow(content, "ToggleMusic", "Music", nextRow(), row, store.GetInt(StoreKeys::IS_MUSIC, 1) == 1, [](bool on) {
    // The running manager may have been placed in another scene, whose music
    // switch is not this one: it then keeps the setting it is given here.
    AudioManager::isMusic = on;
    AudioManager::Instance()->ToggleMusic();
  });
  if (canVibrate)
    SwitchRow(content, "ToggleVibration", "Vibration", nextRow(), row, Vibration::IsOn(), [](bool on) {
      AudioManager::Click();
      Vibration::SetOn(on);
    });
  SwitchRow(content, "ToggleBlockPatterns", "Block patterns", nextRow(), row, IsBlockPatternsOn(),
            [](bool on) {
              AudioManager::Click();
              SetBlockPatterns(on);
            });
  if (hasInstallSteps)
    ButtonObject(content, "ButtonInstallHint", "ButtonSecondary", "Add to Home Screen", nextRow(), row,
                 [] { InstallHint::Show(); });  // the dialog sounds as it opens
  CloseButton(content, "ButtonCloseSettings", menu, panel, 90 - top);
  return panel;
}

// Three small pictures, each with its line beside it, evenly spaced; the rule
// that ends a game under them.
SceneObject* BuildHowToPlayPanel(SceneObject* canvas, Main& menu) {
  SceneObject* panel = Panel(canvas, "PanelHowToPlay", {900, 1100});
  SceneObject* content = panel->Child(0);
  Label(content, "Title", "How to play", 80, {0, 450}, WHITE, true);
  const HowToPicture pictures[] = {HowToPicture::Drag, HowToPicture::ClearLine, HowToPicture::Rotate};
  const char* lines[] = {"Drag a block from below onto the board.", "Fill a row or a column to clear it.",
                         "Turn a block with a rotation."};
  constexpr float FIRST_ROW = 270, ROW_PITCH = 215;
  for (int i = 0; i < 3; ++i) {
    float y = FIRST_ROW - i * ROW_PITCH;
    BuildHowToPicture(content, pictures[i], {-270, y});
    Text* line = Label(content, "Line_" + std::to_string(i), lines[i], 42, {135, y}, {226, 230, 240, 255});
    line->gameObject->size = {510, 180};
    line->align = Text::Align::Left;
  }
  Text* end = Label(content, "Line_3", "The game ends when no block fits.", 40, {0, FIRST_ROW - 3 * ROW_PITCH + 60}, MUTED);
  end->gameObject->size = {800, 80};
  CloseButton(content, "ButtonCloseHowToPlay", menu, panel, -440);
  return panel;
}

// A caption and a figure on a plate under the title.
// `split` is where the caption's room ends and the figure's begins, from the plate's centre.
void HeadingPlate(SceneObject* canvas, const std::string& name, const std::string& caption, int figure, float x,
                  float split) {
  constexpr float WIDTH = 490, PADDING = 24;
  SceneObject* plate = Anchored(Object(name, canvas, {x, 200}, {WIDTH, 104}), Anchor::Edge::Top);
  Picture(plate, "Plate");
  float left = -WIDTH / 2 + PADDING, right = WIDTH / 2 - PADDING;
  Label(plate, "Caption", caption, 32, {(left + split) / 2, 0}, GOLD, true)->gameObject->size = {split - left, 60};
  Label(plate, name + "Score", std::to_string(figure), 56, {(split + right) / 2, 0}, WHITE, true)->gameObject->size = {
      right - split, 80};
}

// The emblem, the title in gold with a dark rim, the line under it, and the
// best score so far beside the day streak, all hanging from the top edge.
void BuildHeading(SceneObject* canvas) {
  Anchored(BuildLogo(canvas, {0, 690}), Anchor::Edge::Top);
  Text* title = Label(canvas, "Title", "Tessarune", 150, {0, 440}, GOLD, true);
  title->outlineWidth = 8;
  Anchored(title->gameObject, Anchor::Edge::Top)->size = {960, 210};
  Anchored(Label(canvas, "Subtitle", "Fill the lines, clear the board", 48, {0, 325}, MUTED)->gameObject, Anchor::Edge::Top)
      ->size = {960, 70};
  Store& store = Engine::Current().GetStore();
  // The best reaches seven digits; the streak stays short.
  HeadingPlate(canvas, "Best", "\u2605 BEST", store.GetInt(StoreKeys::BEST_SCORE, 0), -255, -55);
  HeadingPlate(canvas, "Streak", "DAY STREAK", LoadStreak(store).Shown(Today::Get().Number()), 255, 75);
}

// The row of small buttons under the menu: share, rate, privacy, more games.
void BuildShareRow(SceneObject* canvas, ShareLib& share) {
  const std::string from = "Main Menu";
  struct Entry {
    const char* name;
    const char* label;
    std::function<void()> onClick;
  };
  const Entry entries[] = {
      {"ButtonShare", "Share", [&share, from] {
         int best = Engine::Current().GetStore().GetInt(StoreKeys::BEST_SCORE, 0);
         share.DoShare(from, Config::shareBody, [best] { return ShareCardPng({"BEST", best, std::nullopt}); });
       }},
      {"ButtonRateUs", "Rate", [&share, from] { share.DoRateUs(from); }},
      {"ButtonPrivacy", "Privacy", [&share] { share.PrivacyPolicy(); }},
      // The promotional link itself is silent; the button sounds like every other.
      {"ButtonMoreGames", "More", [&share] {
         AudioManager::Click();
         share.Ads();
       }},
  };
  float x = -390;
  for (const Entry& entry : entries) {
    Button* button = ButtonObject(canvas, entry.name, "ButtonSecondary", entry.label, {x, -760}, {230, 110}, entry.onClick);
    Anchored(button->gameObject, Anchor::Edge::Bottom);
    x += 260;
  }
}

// Says whether it starts a game or goes on with the saved one, and its score.
SceneObject* BuildPlayButton(SceneObject* canvas, Main& menu) {
  Main::PlayLabel words = Main::PlayLabelFor(ReadSavedSession(Engine::Current().GetStore()));
  Button* play = ButtonObject(canvas, "ButtonPlay", "ButtonPrimary", "", {0, 20}, {560, 180},
                              [&menu] { menu.OpenGame(); });
  play->gameObject->GetComponent<TouchSize>()->leastOwnScale = Main::PULSE_SMALLEST;
  bool isSaved = !words.savedScore.empty();
  Label(play->gameObject, "Label", words.title, isSaved ? 64 : 76, {0, isSaved ? 18.f : 0.f}, WHITE, true);
  if (isSaved) Label(play->gameObject, "SavedScore", words.savedScore, 36, {0, -46}, {220, 236, 255, 255}, true);
  return play->gameObject;
}

// Today's board: its day under the word, or the score of today's saved daily
// game. A daily game saved on an earlier day has ended by now.
void BuildDailyButton(SceneObject* canvas, Main& menu) {
  Store& store = Engine::Current().GetStore();
  CalendarDay today = Today::Get();
  DailyGame::EndGameOfAnotherDay(store, today);
  bool isSaved = DailyGame::SavedDay(store).has_value();
  Button* daily = ButtonObject(canvas, "ButtonDaily", "ButtonDaily", "", {0, -170}, {560, 140},
                               [&menu, today] { menu.OpenDaily(today); });
  Label(daily->gameObject, "Label", isSaved ? "Continue daily" : "Daily", 52, {0, 18}, WHITE, true)->gameObject->size = {
      520, 70};
  std::string line = isSaved ? "Score " + std::to_string(store.GetInt(StoreKeys::DAILY_SCORE, 0)) : today.Spoken();
  Label(daily->gameObject, "DailyLine", line, 32, {0, -38}, {255, 240, 214, 255}, true)->gameObject->size = {520, 48};
}

SceneObject* BuildLoadingPanel(SceneObject* canvas) {
  SceneObject* panel = Anchored(Object("PanelLoading", canvas, {0, 0}, {1080, 1920}), Anchor::Edge::Fill);
  Picture(panel, "Background", Tints::OPAQUE, true);
  Label(panel, "Label", "Loading...", 64, {0, 0}, MUTED, true);
  panel->SetActive(false);
  return panel;
}
}  // namespace

void BuildMenuScene(Scene& /*scene*/) {
  Engine& engine = Engine::Current();
  AudioManager* audio = BuildPersistentManagers();
  engine.CreateObject("Main Camera")->AddComponent<Camera>();
  // Ahead of the canvas, so that the menu sees the back key before an open
  // dialog under the canvas takes it and closes.
  Main* menu = engine.CreateObject("Main")->AddComponent<Main>();
  ShareLib* share = engine.CreateObject("ShareLib")->AddComponent<ShareLib>();

  SceneObject* canvas = ScreenCanvas();
  auto* layout = canvas->AddComponent<MenuLayout>();
  layout->scaler = canvas->GetComponent<CanvasScaler>();
  // The root's children made from `first` on.
  auto madeFrom = [canvas](int first) {
    std::vector<SceneObject*> made;
    for (int i = first; i < canvas->ChildCount(); ++i) made.push_back(canvas->Child(i));
    return made;
  };

  int first = canvas->ChildCount();
  BuildHeading(canvas);
  layout->heading = madeFrom(first);
  menu->buttonPlay = BuildPlayButton(canvas, *menu);

  // The daily board's button, then two rows of two under the play buttons.
  constexpr Vec2 PAIRED{400, 120};
  SceneObject* stats = BuildStatsPanel(canvas, *menu);
  SceneObject* settings = BuildSettingsPanel(canvas, *menu, *audio);
  SceneObject* howToPlay = BuildHowToPlayPanel(canvas, *menu);
  first = canvas->ChildCount();
  BuildDailyButton(canvas, *menu);
  ButtonObject(canvas, "ButtonStats", "ButtonSecondary", "Stats", {-210, -340}, PAIRED,
               [menu, stats] { menu->PanelOpen(stats); });
  ButtonObject(canvas, "ButtonSettings", "ButtonSecondary", "Settings", {210, -340}, PAIRED,
               [menu, settings] { menu->PanelOpen(settings); });
  ButtonObject(canvas, "ButtonTutorial", "ButtonSecondary", "Tutorial", {-210, -500}, PAIRED,
               [menu] { menu->StartTutorial(); });
  ButtonObject(canvas, "ButtonHowToPlay", "ButtonSecondary", "How to play", {210, -500}, PAIRED,
               [menu, howToPlay] { menu->PanelOpen(howToPlay); });
  BuildShareRow(canvas, *share);
  layout->controls = madeFrom(first);
  layout->controls.push_back(menu->buttonPlay);
  // Panels sit above the buttons that open them.
  for (SceneObject* panel : {stats, settings, howToPlay}) panel->SetAsLastSibling();
  menu->panels = {howToPlay, settings, stats};
  menu->panelLoading = BuildLoadingPanel(canvas);
  for (SceneObject* panel : menu->panels) layout->panelContents.push_back(panel->Child(0));
  layout->LayOut();
}
