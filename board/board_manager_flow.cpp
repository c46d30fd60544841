/*
 * Handles pausing, panels, the back key and leaving the board. PauseGame sets the flag and then
 * refreshes the touch areas, so pausing and touch stay in step. Panels shrink through
 * ClosePanelContent, which can run a follow-up step. Restart and PlayAgain erase the saved session
 * before reloading, while LeaveToMenu saves it.
 */
#include "board/board_manager.h"
#include "board/board_panels.h"
#include "board/board_tutorial.h"
#include "board/slot.h"
#include "board/stored_session.h"
#include "platform/physics.h"
#include "platform/tween.h"
#include "shell/alert.h"
#include "shell/audio_manager.h"

namespace {
constexpr float PANEL_SECONDS = 0.5f;
}  // namespace

void BoardManager::EraseSession(const SessionKeys& keys) {
  // Erasing means writing a default SavedSession under the same keys.
  WriteSavedSession(Engine::Current().GetStore(), SavedSession{}, keys);
}

void BoardManager::PauseGame(bool flag) {
  isPaused = flag;
  UpdateTouchAreas();
}

void BoardManager::UpdateTouchAreas() {
  bool isTouchable = !IsFrozen();
  std::vector<BoxCollider2D*> boxes = board->GetComponentsInChildren<BoxCollider2D>();
  std::vector<BoxCollider2D*> holderBoxes = blockHolder->GetComponentsInChildren<BoxCollider2D>();
  boxes.insert(boxes.end(), holderBoxes.begin(), holderBoxes.end());
  // Touch areas come back as the tutorial left them: its closed cells stay closed.
  for (BoxCollider2D* box : boxes) {
    // A box without a Slot has no closed state, so the freeze alone decides for it.
    const Slot* slot = box->gameObject->GetComponent<Slot>();
    box->enabled = isTouchable && !(slot && game.board.closed.Has(slot->posX, slot->posY));
  }
}

void BoardManager::Pause() {
  // An ended game has its own panels; the pause panel never joins them.
  if (isDragging || isGameOver) return;
  PauseGame(true);
  AudioManager::Click();
  panelPause->SetActive(true);
  Tween::Scale(panelPause->Child(0), {1, 1, 1}, PANEL_SECONDS);
}

void BoardManager::Resume() {
  PauseGame(false);
  AudioManager::Click();
  ClosePanelContent(panelPause);
}

void BoardManager::ClosePanelContent(SceneObject* panel, std::function<void()> then) {
  ObjectRef closing(panel);
  Tween::Scale(panel->Child(0), {0, 0, 0}, PANEL_SECONDS).OnComplete([closing, then] {
    SceneObject* closed = closing.Get();
    // If the panel is destroyed during the tween, the follow-up is dropped as well.
    if (!closed) return;
    closed->SetActive(false);
    if (then) then();
  });
}

void BoardManager::ShowOutOfMoves() {
  auto slideDown = [this] {
    if (panels) StartRoutine(panels->SlideDownOutOfMove());
  };
  // One layer at a time: an open dialog (the rotate button's, opened in the
  // last sweep) closes first, as the pause panel does.
  ObjectRef self(gameObject);
  // slideDown takes one of three paths: after the alerts close, at once, or after the pause panel
  // has shrunk.
  if (Alert::CloseAll([self, slideDown] {
        if (self) slideDown();
      }))
    return;
  if (!panelPause || !panelPause->ActiveSelf()) {
    slideDown();
    return;
  }
  PauseGame(false);
  ClosePanelContent(panelPause, slideDown);
}

void BoardManager::Restart() {
  AudioManager::Click();
  EraseSession(sessionKeys);
  isRestarting = true;
  Engine::Current().ReloadActiveScene();
}

void BoardManager::PlayAgain() {
  if (isLeavingGameOver) return;
  if (!isSaveDebug) EraseSession(sessionKeys);
  isRestarting = true;
  AudioManager::Click();
  // The reload is the interstitial's callback, and with panels present the whole step is handed to
  // SlideUpGameOver instead of running at once.
  auto reload = [this] { ShowIntertialAd([] { Engine::Current().ReloadActiveScene(); }); };
  if (panels)
    panels->SlideUpGameOver(reload);
  else
    reload();
}

void BoardManager::GameOverMenu() {
  if (isLeavingGameOver) return;
  AudioManager::Click();
  ShowIntertialAd([] { Engine::Current().LoadScene("Main"); });
}

void BoardManager::ToggleSound() { AudioManager::Instance()->ToggleSFX(toggleSound->isOn); }

void BoardManager::PanelOpen(SceneObject* panel) {
  AudioManager::Click();
  panel->SetActive(true);
  Tween::Scale(panel->Child(0), {1, 1, 1}, PANEL_SECONDS);
}

void BoardManager::PanelClose(SceneObject* panel) {
  AudioManager::Click();
  ClosePanelContent(panel);
}

void BoardManager::HandleBackKey() {
  if (!Engine::Current().GetInput().BackKeyDown() || isDragging || Alert::isAlertShown) return;
  SceneObject* open = nullptr;
  // The first active panel in list order wins, so one key press closes at most one.
  for (SceneObject* panel : backButtonClosePanels)
    if (panel->ActiveSelf()) {
      open = panel;
      break;
    }
  // The pause panel goes through Resume, because shrinking it alone would leave the game paused.
  if (open && open->Name() == "PanelPause")
    Resume();
  else if (open)
    ClosePanelContent(open);
  if (!open && isGameOverShown) {
    GameOverMenu();
    // Returns here because GameOverMenu plays its own click and must not be followed by
    // LeaveToMenu.
    return;
  }
  AudioManager::Click();
  if (!open) LeaveToMenu();
}

void BoardManager::GoToMenu() {
  AudioManager::Click();
  LeaveToMenu();
}

void BoardManager::LeaveToMenu() {
  // Saving comes before the scene load, while the board still holds the game; isSaveDebug leaves
  // the stored session untouched.
  if (!isSaveDebug) SaveSession();
  Engine::Current().LoadScene("Main");
}
