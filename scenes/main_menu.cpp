/*
 * Runs the menu until another scene loads. Start either goes straight to a linked daily board or
 * sets the play button pulsing, and Update turns the back key into closing a panel or quitting.
 * OpenGame, OpenDaily and DoTutorial end in ChangeScene, which stops the pulse and shows the
 * loading panel; beforehand they set DailyGame::opening, and DoTutorial also Config::takeTutorial,
 * for the next scene.
 */
#include "scenes/main_menu.h"

#include <utility>

#include "board/stored_session.h"
#include "platform/engine.h"
#include "services/analytics_init.h"
#include "services/install_hint.h"
#include "scenes/scene_builder.h"
#include "shell/alert.h"
#include "shell/alert_var.h"
#include "shell/audio_manager.h"
#include "shell/config.h"
#include "shell/daily_game.h"

namespace {
constexpr float PULSE_DELAY = 0.5f;
constexpr float PULSE_SECONDS = 1;
constexpr float PANEL_SECONDS = 0.5f;
constexpr Vec3 PULSE_SMALL{Main::PULSE_SMALLEST, Main::PULSE_SMALLEST, Main::PULSE_SMALLEST};
constexpr Vec3 FULL_SIZE{1, 1, 1};
}  // namespace

Main::PlayLabel Main::PlayLabelFor(const SavedSession& saved) {
  // A saved score of 1200 gives "Continue" and "Score 1200"; the empty second string tells the
  // button's builder to leave that line out.
  if (!HoldsSavedGame(saved)) return {"Play", ""};
  return {"Continue", "Score " + std::to_string(saved.score)};
}

void Main::Start() {
  Engine::Current().targetFrameRate = 60;
  // A link to a day's board opens it once, as the page starts.
  if (std::optional<CalendarDay> linked = std::exchange(DailyGame::linked, std::nullopt)) {
    OpenDaily(*linked);
    return;
  }
  Invoke([this] { AnimateButton(); }, PULSE_DELAY);
  AnalyticsInit::SetScreen(AnalyticsScreen::MAIN, nullptr);
  InstallHint::ShowIfDue();
}

void Main::AnimateButton() {
  // The delayed first call and the end of each cycle both come through here, so clearing isAnim
  // ends the loop even before any tween exists to cancel.
  if (!isAnim) return;
  // The motions die with the button; the menu that owns this controller goes with it.
  tween = Tween::Scale(buttonPlay, PULSE_SMALL, PULSE_SECONDS)
              .Ambient()
              .OnComplete([this] {
                tween = Tween::Scale(buttonPlay, FULL_SIZE, PULSE_SECONDS)
                            .Ambient()
                            .OnComplete([this] { AnimateButton(); })
                            .Play();
              })
              .Play();
}

void Main::ChangeScene(const std::string& sceneName) {
  tween.Cancel();
  isAnim = false;
  AudioManager::Click();
  panelLoading->SetActive(true);
  Engine::Current().LoadScene(sceneName);
}

void Main::OpenGame() {
  // A day left by an earlier OpenDaily would otherwise still be set when the scene loads.
  DailyGame::opening.reset();
  ChangeScene("Game");
}

void Main::OpenDaily(CalendarDay day) {
  DailyGame::opening = day;
  ChangeScene("Game");
}

void Main::PanelOpen(SceneObject* panel) {
  AudioManager::Click();
  panel->SetActive(true);
  Tween::Scale(panel->Child(0), FULL_SIZE, PANEL_SECONDS);
}

void Main::PanelClose(SceneObject* panel) {
  // The panel stays active while it shrinks and may be destroyed meanwhile, so the callback checks
  // a reference instead of keeping the pointer.
  ObjectRef closing(panel);
  Tween::Scale(panel->Child(0), {0, 0, 0}, PANEL_SECONDS).OnComplete([closing] {
    if (SceneObject* p = closing.Get()) p->SetActive(false);
  });
}

void Main::Update() {
  Engine& engine = Engine::Current();
  if (!engine.GetInput().BackKeyDown() || Alert::isAlertShown) return;
  SceneObject* open = nullptr;
  for (SceneObject* panel : panels)
    if (panel->ActiveSelf()) {
      open = panel;
      break;
    }
  if (open) PanelClose(open);
  AudioManager::Click();
  if (!open) engine.Quit();
}

void Main::StartTutorial() {
  if (!HoldsSavedGame(Engine::Current().GetStore())) {
    DoTutorial();
    return;
  }
  // Compared after Show to tell whether a dialog was added; if not, back() could be another alert
  // or the stack empty.
  size_t open = Alert::alertStack.size();
  Alert::Show("Be Sure!", "Your last saved game will be wipe out!", 1, nullptr,
              {{"Ok", [this] { DoTutorial(); }}, {"Cancel", nullptr}});
  // Ok wipes the saved game: it wears the warning colour.
  if (Alert::alertStack.size() == open + 1)
    if (AlertVar* shown = Alert::alertStack.back()->alertVar)
      if (auto* image = shown->buttonHolder->Child(0)->GetComponent<Image>())
        image->sprite = build::SpriteNamed("ButtonDanger");
}

void Main::DoTutorial() {
  Config::takeTutorial = true;
  DailyGame::opening.reset();
  ChangeScene("Game");
}
