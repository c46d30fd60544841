/*
 * Lays out the statistics panel once from values read out of the store, so figures that change
 * later don't appear until it is built again. One table drives the rows that have a normal and a
 * daily column; the streak rows follow beneath, under the daily column alone. The panel comes back
 * inactive, as Panel leaves it.
 */
#include "scenes/stats_panel.h"

#include "scenes/main_menu.h"
#include "scenes/scene_builder.h"
#include "shell/audio_manager.h"
#include "shell/calendar_day.h"
#include "shell/number_text.h"
#include "shell/player_stats.h"

namespace {
using namespace build;
constexpr Color32 WHITE{255, 255, 255, 255};
constexpr Color32 MUTED{150, 160, 190, 255};
constexpr Color32 GOLD{255, 206, 84, 255};
constexpr float LABEL_X = -390, NORMAL_X = 150, DAILY_X = 330, ROW_PITCH = 92;

// Positions are centres, so a 460-wide label at LABEL_X + 230 = -160 has its left edge exactly at
// -390.
Text* RowLabel(SceneObject* content, const std::string& name, const std::string& words, float y) {
  Text* label = Label(content, name, words, 42, {LABEL_X + 230, y}, {226, 230, 240, 255});
  label->gameObject->size = {460, 80};
  label->align = Text::Align::Left;
  return label;
}

void Value(SceneObject* content, const std::string& name, int value, float x, float y, Color32 color = WHITE) {
  Label(content, name, Grouped(value), 44, {x, y}, color, true)->gameObject->size = {190, 80};
}
}  // namespace

SceneObject* BuildStatsPanel(SceneObject* canvas, Main& menu) {
  SceneObject* panel = Panel(canvas, "PanelStats", {900, 1180});
  // Relies on Panel making Content its first child.
  SceneObject* content = panel->Child(0);
  Label(content, "Title", "Stats", 80, {0, 480}, WHITE, true);
  Label(content, "NormalHeading", "Game", 36, {NORMAL_X, 380}, MUTED, true)->gameObject->size = {190, 60};
  Label(content, "DailyHeading", "Daily", 36, {DAILY_X, 380}, GOLD, true)->gameObject->size = {190, 60};
  Store& store = Engine::Current().GetStore();
  PlayerStats normal = PlayerStats::Load(store, GameKind::Normal), daily = PlayerStats::Load(store, GameKind::Daily);
  struct Row {
    const char* name;
    const char* words;
    int normal, daily;
  };
  const Row rows[] = {{"GamesPlayed", "Games played", normal.gamesPlayed, daily.gamesPlayed},
                      {"AverageScore", "Average score", normal.AverageScore(), daily.AverageScore()},
                      {"BestScore", "Best score", normal.bestScore, daily.bestScore},
                      {"LinesCleared", "Lines cleared", normal.linesCleared, daily.linesCleared},
                      {"BestCombo", "Best combo", normal.bestCombo, daily.bestCombo}};
  // Rows step down by 92: 290, 198, 106, 14, -78. The loop leaves y at -170, and the extra 30 sets
  // the streaks apart, at -200 and -292.
  float y = 290;
  for (const Row& row : rows) {
    RowLabel(content, row.name, row.words, y);
    Value(content, std::string(row.name) + "Normal", row.normal, NORMAL_X, y);
    Value(content, std::string(row.name) + "Daily", row.daily, DAILY_X, y);
    y -= ROW_PITCH;
  }
  DayStreak streak = LoadStreak(store);
  y -= 30;
  RowLabel(content, "DayStreak", "Day streak", y);
  Value(content, "DayStreakValue", streak.Shown(Today::Get().Number()), DAILY_X, y, GOLD);
  y -= ROW_PITCH;
  RowLabel(content, "LongestStreak", "Longest streak", y);
  Value(content, "LongestStreakValue", streak.longest, DAILY_X, y, GOLD);
  // The callback holds menu by reference, so the menu must outlive this button.
  ButtonObject(content, "ButtonCloseStats", "ButtonSecondary", "Close", {0, -480}, {400, 120}, [&menu, panel] {
    AudioManager::Click();
    menu.PanelClose(panel);
  });
  return panel;
}
