/*
 * Builds the new-best ribbon and connects the board's events to it and to the stored player
 * statistics. Score changes feed the ribbon, while clears of two or more and the game's end hide
 * it. Separate handlers on the same events record lines and results, with the optional day
 * deciding whether the game counts as daily or normal.
 */
#include "scenes/player_figures.h"

#include "board/board_manager.h"
#include "platform/media.h"
#include "effects/new_best_moment.h"
#include "scenes/play_column.h"
#include "scenes/scene_builder.h"
#include "shell/daily_game.h"
#include "shell/player_stats.h"

namespace {
using namespace build;

// Reads the game's score and best once the board has restored them.
class NewBestStart : public ComponentOf<NewBestStart> {
 public:
  // Expects NewBestMoment on the same object; BuildMoment adds it there. Without a board, Begin is
  // not called.
  void Start() override {
    BoardManager* board = BoardManager::Instance();
    if (board) gameObject->GetComponent<NewBestMoment>()->Begin(board->score, board->lastBestScore);
  }
};

NewBestMoment* BuildMoment(SceneObject* canvas, PlayColumn& column, const AudioClip* clip) {
  // In the gap above the board, where the tutorial's caption would be: it hides no cell.
  SceneObject* place = column.captionPlace ? column.captionPlace : canvas;
  SceneObject* holder = Object("NewBestMoment", place, {0, 0}, WordPlaces::RIBBON);
  // Its own sorting layer lets the ribbon draw by EFFECT_TEXT_LAYER instead of by its place under
  // the parent.
  auto* layer = holder->AddComponent<Canvas>();
  layer->overrideSorting = true;
  layer->sortingOrder = EFFECT_TEXT_LAYER;
  holder->AddComponent<AudioSource>();
  auto* moment = holder->AddComponent<NewBestMoment>();
  holder->AddComponent<NewBestStart>();
  moment->clip = clip;
  moment->ribbon = Object("Ribbon", holder, {0, 0}, {560, 120});
  Picture(moment->ribbon, "NewBest");
  Label(moment->ribbon, "Label", "New best!", 56, {0, 4}, {60, 34, 0, 255}, true)->gameObject->size = {380, 90};
  // The sign mirrors the stars about the ribbon's centre, at x -205 and 205.
  for (float side : {-1.f, 1.f})
    Label(moment->ribbon, side < 0 ? "StarLeft" : "StarRight", "\u2605", 40, {side * 205, 4}, {255, 255, 255, 255}, true)
        ->outlineWidth = 3;
  // Only the ribbon starts hidden; the holder stays active, so its components can still run.
  moment->ribbon->SetActive(false);
  return moment;
}
}  // namespace

void WirePlayerFigures(SceneObject* canvas, BoardManager& board, PlayColumn& column, const AudioClip* newBestClip,
                       std::optional<CalendarDay> day) {
  NewBestMoment* moment = BuildMoment(canvas, column, newBestClip);
  BoardEvents& events = board.events;
  events.scoreChanged.Connect(*moment, [moment](ScoreChanged& changed) { moment->ScoreChanged(changed.score); });
  // The match banner and the end-of-game panels take the place over.
  events.linesCleared.Connect(*moment, [moment](LinesCleared& cleared) {
    // A count of 1 leaves the ribbon up.
    if (cleared.comboCount >= 2) moment->Hide();
  });
  events.gameEnded.Connect(*moment, [moment](GameEnded&) { moment->Hide(); });
  GameKind kind = day ? GameKind::Daily : GameKind::Normal;
  events.linesCleared.Connect(board, [&board, kind](LinesCleared& cleared) {
    if (!board.RunningTutorial()) PlayerStats::RecordLines(Engine::Current().GetStore(), kind, cleared.comboCount);
  });
  // The day is captured by value because the handler outlives this call's parameters. A daily game
  // goes to DailyGame alone, and a tutorial run without a day records nothing.
  events.gameEnded.Connect(board, [&board, day](GameEnded& ended) {
    Store& store = Engine::Current().GetStore();
    if (day)
      DailyGame::Ended(store, *day, ended.score, Today::Get());
    else if (!board.RunningTutorial())
      PlayerStats::RecordGameEnd(store, GameKind::Normal, ended.score);
  });
}
