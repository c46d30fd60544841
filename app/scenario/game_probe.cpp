/*
 * Turns the running game into JSON by reading its live scene objects, singletons and store, so a
 * dump shows what is on screen rather than only what the rules hold. The free functions each build
 * one part of the dump and answer null or empty text when their object is missing; Dump joins them
 * and ends with Layout, which measures the same objects through the camera. Objects are looked up
 * by name, so the strings here must match the names the scenes give them. Events are reported
 * once: Dump empties the recorders and remembers how far it read the log, and Forget discards the
 * same backlog without reporting it.
 */
#include "app/scenario/game_probe.h"

#include <algorithm>
#include <cmath>
#include <optional>

#include "board/board_manager.h"
#include "board/dealt_block.h"
#include "board/slot.h"
#include "effects/rotate_button_look.h"
#include "platform/camera.h"
#include "platform/engine.h"
#include "platform/headless/headless_backend.h"
#include "services/ad.h"
#include "shell/alert.h"
#include "shell/alert_var.h"
#include "shell/calendar_day.h"
#include "shell/daily_game.h"
#include "shell/player_stats.h"
#include "shell/scaler_fitter.h"
#include "tutorial/tutorial_manager.h"

namespace {
Json Cells(const std::vector<Slot*>& cells) {
  Json list = Json::array();
  for (const Slot* slot : cells) list.push_back({slot->posX, slot->posY});
  return list;
}

// A missing label reads as empty text, so callers can pass the result of a component lookup
// unchecked.
std::string TextOf(const Text* text) { return text ? text->text : ""; }

// Null when the holder is empty, when its object has no DealtBlock, or when the block is already
// marked destroyed but still reachable.
Json Holder(BoardManager& board, int index) {
  SceneObject* block = board.HolderBlock(index);
  auto* handler = block ? block->GetComponent<DealtBlock>() : nullptr;
  if (!handler || block->IsDestroyed()) return nullptr;
  bool isRotateSignShown = false;
  for (auto& child : block->Children())
    if (child->Name() == "RotateButton") isRotateSignShown = child->ActiveSelf();
  // The first square stands for the whole block: its colour alone decides "dimmed", and it must
  // equal the dimmed tint exactly, so a square part way through a fade does not count.
  auto* square = block->Child(0)->GetComponent<Image>();
  return {{"blockID", handler->blockID},
          {"colorID", handler->colorID},
          {"type", handler->type},
          {"dimmed", square && square->color == Tints::DIMMED},
          {"rotateSign", isRotateSignShown}};
}

// Returns two lists under one object, which Dump then copies out to separate keys. The sole-fit
// cells are recognised by the sprite their Image shows, so they are the ones drawn that way at
// this moment.
Json Board(BoardManager& board) {
  Json rows = Json::array();
  Json soleFit = Json::array();
  for (const std::string& row : board.ShownRows()) rows.push_back(row);
  for (int r = 0; r < board.boardHeight; ++r)
    for (int c = 0; c < board.boardWidth; ++c)
      if (board.slots[r][c]->gameObject->GetComponent<Image>()->sprite == board.oneEmptySprite) soleFit.push_back({r, c});
  return {{"board", rows}, {"soleFit", soleFit}};
}

// The open dialogs, oldest first, as their panels show them.
Json Dialogs() {
  Json dialogs = Json::array();
  for (const auto& alert : Alert::alertStack) {
    // An alert without its panel is skipped, so a position in this list can differ from the
    // position in the alert stack.
    if (!alert->alertVar) continue;
    Json labels = Json::array();
    for (SceneObject* button : GameProbe::DialogButtons(*alert)) {
      const Text* label = button->GetComponentInChildren<Text>(true);
      labels.push_back(TextOf(label));
    }
    dialogs.push_back({{"title", TextOf(alert->alertVar->textTitle)},
                       {"description", TextOf(alert->alertVar->textDescription)},
                       {"buttons", labels}});
  }
  return dialogs;
}

Json Rect(const PixelRect& r) {
  // Rounds to two decimals, in double so that the float's own error does not show in the output:
  // 12.3456 becomes 1234.56, then 1235, then 12.35.
  auto round = [](float v) { return std::round(double(v) * 100) / 100; };
  return {round(r.x), round(r.y), round(r.width), round(r.height)};
}

// The smallest rectangle round both. For a at (10, 20) sized 30 by 40 and b at (50, 10) sized 20
// by 20, the edges are left 10, top 10, right 70 and bottom 60, giving (10, 10) sized 60 by 50.
PixelRect Union(const PixelRect& a, const PixelRect& b) {
  float left = std::min(a.x, b.x), top = std::min(a.y, b.y);
  float right = std::max(a.x + a.width, b.x + b.width), bottom = std::max(a.y + a.height, b.y + b.height);
  return {left, top, right - left, bottom - top};
}

// Accepts null, so the result of FindObject can go straight in; a missing object and one without a
// text both give an empty string.
std::string LabelOf(const SceneObject* o) {
  const Text* label = o ? o->GetComponentInChildren<Text>() : nullptr;
  return TextOf(label);
}

// The tutorial caption's plate while it shows, else null.
SceneObject* ShownCaption(Engine& engine) {
  SceneObject* caption = GameProbe::FindObject(engine, "TutorialCaption");
  // The caption object itself may be present while its plate is hidden, so the test is on the
  // first child, and on the whole chain above it being active.
  SceneObject* content = caption && caption->ChildCount() > 0 ? caption->Child(0) : nullptr;
  return content && content->ActiveInHierarchy() ? content : nullptr;
}

// The tutorial's caption while it shows, else empty.
std::string Caption(Engine& engine) {
  SceneObject* content = ShownCaption(engine);
  return content ? LabelOf(content) : "";
}

// Null unless the game-over panel is up: its buttons' words, left to right,
// and the new-best ribbon's while it shows.
Json GameOverPanel(Engine& engine) {
  BoardManager* board = BoardManager::Instance();
  if (!board || !board->gameOverPanel || !board->gameOverPanel->ActiveInHierarchy()) return nullptr;
  Json buttons = Json::array();
  // The order of these names is the order of the words in the dump; a hidden button is left out,
  // so later words move up.
  for (const char* name : {"ButtonGameOverMenu", "ButtonPlayAgain", "ButtonGameOverShare"})
    if (SceneObject* button = GameProbe::FindObject(engine, name); button && button->ActiveInHierarchy())
      buttons.push_back(LabelOf(button));
  SceneObject* ribbon = GameProbe::FindObject(engine, "NewBest");
  // The ribbon's words are read from its third child, so its children must keep their order; a
  // hidden ribbon gives an empty string, not null.
  return {{"buttons", buttons}, {"newBest", ribbon && ribbon->ActiveInHierarchy() ? LabelOf(ribbon->Child(2)) : ""}};
}

Json Figures(const PlayerStats& stats) {
  return {{"gamesPlayed", stats.gamesPlayed}, {"averageScore", stats.AverageScore()}, {"bestScore", stats.bestScore},
          {"linesCleared", stats.linesCleared}, {"bestCombo", stats.bestCombo}};
}

// The normal game's figures and the day streak, with the daily games' own
// figures under "daily".
Json Stats(const Store& store) {
  Json stats = Figures(PlayerStats::Load(store, GameKind::Normal));
  DayStreak streak = LoadStreak(store);
  // The streak shown is worked out from today's day number, so the same store can give another
  // figure on another day; the longest one is read as stored.
  stats["dayStreak"] = streak.Shown(Today::Get().Number());
  stats["longestStreak"] = streak.longest;
  stats["daily"] = Figures(PlayerStats::Load(store, GameKind::Daily));
  return stats;
}

// Null unless the scripted boards run.
Json Tutorial() {
  const TutorialManager* tutorial = TutorialManager::Instance();
  // The manager can exist without the scripted boards running, so its flag is tested as well as
  // the instance.
  if (!tutorial || !tutorial->isTutorial) return nullptr;
  Json targets = Json::array();
  for (const Cell& cell : tutorial->StepTargets()) targets.push_back({cell.row, cell.col});
  Json hand = nullptr;
  // The hand stays null both when nothing is being pointed at and when the pointing has no target
  // cell.
  if (const auto& pointing = tutorial->Hand(); pointing && pointing->to)
    hand = {{"fromHolder", pointing->fromHolder}, {"to", {pointing->to->row, pointing->to->col}}};
  return {{"board", tutorial->BoardNumber()}, {"step", tutorial->StepNumber()}, {"targets", targets}, {"hand", hand}};
}
}  // namespace

// Walks all the live objects on each call and keeps the first match, so with repeated names the
// visiting order decides. A match may still be hidden by a parent, which is why callers that need
// it visible test ActiveInHierarchy themselves.
SceneObject* GameProbe::FindObject(Engine& engine, const std::string& name) {
  SceneObject* found = nullptr;
  engine.ForEachLiveObject([&](SceneObject& o) {
    if (!found && o.Name() == name) found = &o;
  });
  return found;
}

// Keeps the children's order, which both the dialog labels and the "dialog-button-" numbers rely
// on to agree. The pointers are borrowed from the holder and last only as long as its children do.
std::vector<SceneObject*> GameProbe::DialogButtons(const Alert& alert) {
  std::vector<SceneObject*> buttons;
  if (!alert.alertVar) return buttons;
  for (auto& child : alert.alertVar->buttonHolder->Children())
    if (child->ActiveSelf() && !child->IsDestroyed() && child->GetComponent<Button>()) buttons.push_back(child.get());
  return buttons;
}

// Each pair is the script's name, then the object's name. Built on the first call and shared
// afterwards, so the reference stays valid. The first names must be unique, since Layout uses them
// as keys; an object name that matches nothing just leaves its control out of the layout.
const std::vector<std::pair<std::string, std::string>>& GameProbe::Controls() {
  static const std::vector<std::pair<std::string, std::string>> controls{
      {"rotate", "ButtonRotate"},       {"pause", "ButtonPause"}, {"resume", "ButtonResume"},
      {"restart", "ButtonRestart"},     {"play-again", "ButtonPlayAgain"},
      {"continue", "TapToContinue"},    {"sound", "ToggleSound"},
      {"menu", "ButtonMenu"},           {"game-over-menu", "ButtonGameOverMenu"},
      {"game-over-share", "ButtonGameOverShare"},
      // The menu.
      {"play", "ButtonPlay"},           {"tutorial", "ButtonTutorial"},
      {"how-to-play", "ButtonHowToPlay"}, {"close-how-to-play", "ButtonCloseHowToPlay"},
      {"settings", "ButtonSettings"},   {"close-settings", "ButtonCloseSettings"},
      {"music", "ToggleMusic"},         {"share", "ButtonShare"},
      {"rate", "ButtonRateUs"},         {"privacy", "ButtonPrivacy"},
      {"more-games", "ButtonMoreGames"}, {"patterns", "ToggleBlockPatterns"},
      {"vibration", "ToggleVibration"}, {"stats", "ButtonStats"}, {"daily", "ButtonDaily"},
      {"close-stats", "ButtonCloseStats"}, {"install-hint", "ButtonInstallHint"},
  };
  return controls;
}

// Adds keys as far as the scene allows: the screen size and tablet flag come first, the controls
// need a camera, and everything after them needs a board with its holders. Readers must therefore
// expect missing keys.
Json GameProbe::Layout(Engine& engine) {
  const DeviceInfo& device = engine.Device();
  Json layout = {{"screen", {device.width, device.height}}, {"isTablet", ScalerFitter::IsTablet()}};
  Camera* camera = engine.MainCamera();
  if (!camera) return layout;
  Json controls = Json::object();
  for (const auto& [control, objectName] : Controls())
    if (SceneObject* o = FindObject(engine, objectName); o && o->ActiveInHierarchy())
      controls[control] = Rect(camera->ScreenRect(*o));
  // The newest dialog's buttons, in the order the dump's dialogs list them.
  if (!Alert::alertStack.empty()) {
    // Only the top of the alert stack is measured, so "dialog-button-0" is the first button of the
    // newest dialog even when older ones are open beneath it.
    std::vector<SceneObject*> buttons = DialogButtons(*Alert::alertStack.back());
    for (size_t i = 0; i < buttons.size(); ++i)
      controls["dialog-button-" + std::to_string(i)] = Rect(camera->ScreenRect(*buttons[i]));
  }
  layout["controls"] = controls;
  BoardManager* board = BoardManager::Instance();
  if (!board || !board->board || !board->blockHolder) return layout;
  layout["board"] = Rect(camera->ScreenRect(*board->board));
  Json holders = Json::array();
  for (auto& holder : board->blockHolder->Children()) holders.push_back(Rect(camera->ScreenRect(*holder)));
  layout["holders"] = holders;
  // Starts empty rather than as a zero rectangle, which would stretch the box to the screen's top
  // left corner; the first label found sets it and the next one widens it.
  std::optional<PixelRect> scores;
  for (const Text* label : {board->scoreText, board->bestScoreText}) {
    if (!label) continue;
    PixelRect r = camera->ScreenRect(*label->gameObject);
    scores = scores ? Union(*scores, r) : r;
  }
  // The caption only widens a box the labels have already made; without either label there is no
  // "scores" key.
  if (SceneObject* caption = FindObject(engine, "BestCaption"); caption && scores)
    scores = Union(*scores, camera->ScreenRect(*caption));
  if (scores) layout["scores"] = Rect(*scores);
  if (SceneObject* caption = ShownCaption(engine)) layout["caption"] = Rect(camera->ScreenRect(*caption));
  // The clear's words and a toast, while they show.
  if (SceneObject* banner = FindObject(engine, "MatchEffect"); banner && banner->ActiveInHierarchy() && banner->localScale.x > 0.01f)
    layout["matchBanner"] = Rect(camera->ScreenRect(*banner));
  if (SceneObject* points = FindObject(engine, "ScoreAnim")) {
    const Text* label = points->GetComponent<Text>();
    // The popup's object can be present with nothing to see, so a fully transparent or empty label
    // is left out.
    if (label && label->color.a > 0 && !label->text.empty()) layout["scorePopup"] = Rect(camera->ScreenRect(*points));
  }
  if (SceneObject* toast = FindObject(engine, "Message"); toast && !toast->IsDestroyed() && toast->ChildCount() > 0)
    layout["toast"] = Rect(camera->ScreenRect(*toast->Child(0)));
  return layout;
}

// Empties what Dump would drain, so the next dump starts from this moment. Visible state, such as
// the board or the store, is not touched.
void GameProbe::Forget(Engine& engine, HeadlessAudio& audio) {
  analytics->TakeReports();
  haptics->TakePatterns();
  audio.ClearPlayed();
  engine.GetLog().Clear();
  // Must go with clearing the log: had 40 lines been seen, a cleared log with 3 new ones would be
  // read from index 40 and report nothing.
  logLinesSeen = 0;
  links = Json::array();
  if (Ad* ad = Ad::Existing()) ad->ClearActivity();
}

Json GameProbe::Dump(Engine& engine, HeadlessAudio& audio) {
  // The other overload leaves "sounds" as an empty list; it is replaced here, then the record is
  // cleared so that no sound is reported twice.
  Json dump = Dump(engine);
  dump["sounds"] = audio.Played();
  audio.ClearPlayed();
  return dump;
}

// Reading has side effects: analytics, vibrations, advert activity, links and new log lines are
// handed over once, and a second call straight after finds them gone. The board keys are absent
// without a board and the menu keys without a play button, while "gameOver", "tutorial", "daily"
// and "toast" are present as null.
Json GameProbe::Dump(Engine& engine) {
  Json dump;
  Scene* scene = engine.ActiveScene();
  dump["scene"] = scene ? scene->Name() : "";
  // A board manager whose slots are not built yet is treated as no board, because the cell readers
  // index into them.
  if (BoardManager* board = BoardManager::Instance(); board && !board->slots.empty()) {
    dump["score"] = board->score;
    // The board manager's score and the game value's are held separately, so both are reported and
    // a script can compare them.
    dump["settledScore"] = board->Game().score;
    dump["bestScore"] = board->bestScore;
    dump["texts"] = {{"score", TextOf(board->scoreText)},
                     {"best", TextOf(board->bestScoreText)},
                     {"rotations", TextOf(board->textTotalRotate)},
                     {"scoreAnim", LabelOf(FindObject(engine, "ScoreAnim"))},
                     {"gameOverScore", LabelOf(FindObject(engine, "FinalScore"))},
                     {"gameOverBest", LabelOf(FindObject(engine, "FinalBest"))},
                     {"caption", Caption(engine)}};
    Json cells = Board(*board);
    dump["board"] = cells["board"];
    dump["preview"] = Cells(board->shadow);
    dump["soleFit"] = cells["soleFit"];
    dump["lineHighlight"] = {{"rows", board->matchPosX}, {"cols", board->matchPosY}};
    dump["holders"] = {Holder(*board, 0), Holder(*board, 1), Holder(*board, 2)};
    const Button* rotate = board->buttonRotate;
    // What the player reads on the button: the count's label, or the badge's own word without it.
    const auto* look = rotate ? rotate->gameObject->GetComponent<RotateButtonLook>() : nullptr;
    // Stays false when the button, its look or the offline label is missing, and "reads" then
    // falls back to the count's label.
    bool isOfflineShown = look && look->offlineLabel && look->offlineLabel->gameObject->ActiveInHierarchy();
    dump["rotateButton"] = {{"label", TextOf(board->textTotalRotate)},
                            {"reads", isOfflineShown ? TextOf(look->offlineLabel) : TextOf(board->textTotalRotate)},
                            {"shown", rotate && rotate->gameObject->ActiveInHierarchy()},
                            {"interactable", rotate && rotate->interactable},
                            // Drawn faded: not interactable, or no video could load.
                            {"dimmed", rotate && (!rotate->interactable || (look && look->IsDimmed()))}};
    dump["flags"] = {{"isGameOver", board->isGameOver},
                     {"isPaused", board->isPaused},
                     {"isRotate", board->isRotate},
                     {"isDragging", bool(board->isDragging)},
                     {"blockPickCount", board->blockPickCount}};
  }
  // The play button's presence marks the menu; the daily button is looked for only inside this
  // branch.
  if (SceneObject* play = FindObject(engine, "ButtonPlay")) {
    SceneObject* savedScore = FindObject(engine, "SavedScore");
    dump["menu"] = {{"play", TextOf(play->Child(0)->GetComponent<Text>())},
                    {"savedScore", savedScore ? TextOf(savedScore->GetComponent<Text>()) : ""}};
    if (SceneObject* daily = FindObject(engine, "ButtonDaily"))
      dump["dailyButton"] = {{"label", LabelOf(daily)}, {"line", LabelOf(FindObject(engine, "DailyLine"))}};
  }
  dump["gameOver"] = GameOverPanel(engine);
  Json toasts = Json::array();
  engine.ForEachLiveObject([&](SceneObject& o) {
    // The text sits two levels down, so each level's child count is checked before it is entered.
    if (o.Name() == "Message" && !o.IsDestroyed() && o.ChildCount() > 0 && o.Child(0)->ChildCount() > 0)
      toasts.push_back(TextOf(o.Child(0)->Child(0)->GetComponent<Text>()));
  });
  dump["toasts"] = toasts;
  dump["tutorial"] = Tutorial();
  Json panels = Json::array();
  for (const char* name : {"PanelPause", "PanelOutOfMove", "GameOverPanel", "PanelSettings", "PanelHowToPlay", "PanelStats"})
    if (SceneObject* panel = FindObject(engine, name); panel && panel->ActiveInHierarchy()) panels.push_back(name);
  dump["panels"] = panels;
  dump["dialogs"] = Dialogs();
  // Reports the first toast found only, while "toasts" above lists them all.
  SceneObject* toast = FindObject(engine, "Message");
  Text* toastText = toast ? toast->GetComponentInChildren<Text>() : nullptr;
  dump["toast"] = toastText ? Json(toastText->text) : Json(nullptr);
  Json store = Json::object();
  for (const Store::Entry& entry : engine.GetStore().Entries()) {
    // Keeps the stored type: an integer 1 is written as 1, a text "1" as a quoted string.
    if (entry.integer)
      store[entry.key] = *entry.integer;
    else
      store[entry.key] = entry.text;
  }
  dump["store"] = store;
  dump["stats"] = Stats(engine.GetStore());
  // The day's board while its game screen is open, else null.
  std::optional<CalendarDay> day = scene && scene->Name() == "Game" ? DailyGame::opening : std::nullopt;
  dump["daily"] = day ? Json{{"date", day->Iso()}, {"bestToday", DailyGame::BestOf(engine.GetStore(), *day)}} : Json(nullptr);
  Json log = Json::array();
  const auto& lines = engine.GetLog().Lines();
  // Continues where the last dump stopped: after a dump that saw 5 lines, a log of 8 gives the
  // lines at indexes 5 to 7, and the mark moves to 8. The log itself is kept.
  for (size_t i = logLinesSeen; i < lines.size(); ++i)
    log.push_back(std::string(Log::LevelName(lines[i].level)) + ": " + lines[i].message);
  logLinesSeen = lines.size();
  dump["log"] = log;
  dump["sounds"] = Json::array();
  dump["analytics"] = analytics->TakeReports();
  dump["vibrations"] = haptics->TakePatterns();
  Json ads = Json::array();
  if (Ad* ad = Ad::Existing()) {
    for (const std::string& entry : ad->Activity()) ads.push_back(entry);
    // Cleared only after its entries are copied, so each one appears in a single dump.
    ad->ClearActivity();
  }
  dump["ads"] = ads;
  dump["links"] = links;
  links = Json::array();
  dump["layout"] = Layout(engine);
  return dump;
}
