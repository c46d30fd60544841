#include "services/install_hint.h"

#include "platform/engine.h"
#include "shell/alert.h"
#include "shell/store_keys.h"

namespace {
std::string StepsOf(Engine& engine) {
  return engine.clients.homeScreen ? engine.clients.homeScreen->ManualSteps() : std::string();
}

void ShowSteps(const std::string& steps) {
  Alert::Show(InstallHint::TITLE, steps + " Your game is kept there.", 0, nullptr, {{"OK", nullptr}});
}
}  // namespace

namespace InstallHint {
std::string Steps() { return StepsOf(Engine::Current()); }

void CountFinishedGame() {
  Store& store = Engine::Current().GetStore();
  if (store.GetInt(StoreKeys::IS_INSTALL_HINT_SHOWN, 0) == 1) return;
  // With the frame's own commit, which saves the game's end.
  store.SetIntAtFlush(StoreKeys::FINISHED_GAMES, store.GetInt(StoreKeys::FINISHED_GAMES, 0) + 1);
}

bool ShowIfDue() {
  Engine& engine = Engine::Current();
  Store& store = engine.GetStore();
  if (store.GetInt(StoreKeys::IS_INSTALL_HINT_SHOWN, 0) == 1) return false;
  if (store.GetInt(StoreKeys::FINISHED_GAMES, 0) < GAMES_BEFORE_HINT) return false;
  // Asked only when due: on a page the answer is a call into the browser.
  std::string steps = StepsOf(engine);
  if (steps.empty()) return false;
  size_t open = Alert::alertStack.size();
  ShowSteps(steps);
  // A dialog that could not be put on screen leaves the hint due.
  if (Alert::alertStack.size() != open + 1) return false;
  store.SetInt(StoreKeys::IS_INSTALL_HINT_SHOWN, 1);
  return true;
}

void Show() {
  std::string steps = Steps();
  if (!steps.empty()) ShowSteps(steps);
}
}  // namespace InstallHint
