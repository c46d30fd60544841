/*
 * Turns an already built game screen into that of a day's board, by looking up its objects by name
 * and changing their words and the share button. The top bar and the game-over panel must exist
 * beforehand, which is why the scene builder calls it last. A name that is not found is skipped,
 * so renaming an object there quietly loses its daily wording.
 */
#include "scenes/daily_screen.h"

#include <algorithm>

#include "board/board_manager.h"
#include "effects/share_picture.h"
#include "scenes/scene_builder.h"
#include "services/share_lib.h"
#include "shell/daily_game.h"

namespace {
using namespace build;
constexpr Color32 GOLD{255, 206, 84, 255};

// The first object of that name under `root`, or null.
SceneObject* Named(SceneObject* root, const std::string& name) {
  SceneObject* found = nullptr;
  root->Walk([&](SceneObject& o) {
    // The walk goes on after a match, so the test on `found` keeps a later namesake from replacing
    // the first.
    if (!found && o.Name() == name) found = &o;
  });
  return found;
}

// Gives the label new words and at least that much room for them.
void Reword(SceneObject* label, const std::string& words, float width) {
  Text* text = label ? label->GetComponent<Text>() : nullptr;
  if (!text) return;
  text->text = words;
  // Only ever widens: the 300 wide "SCORE" box becomes 640, while a box already wider stays as it
  // is.
  label->size.x = std::max(label->size.x, width);
}

}  // namespace

void DecorateDailyScreen(SceneObject* canvas, BoardManager& board, CalendarDay day) {
  const std::string dayWords = "Daily \u00b7 " + day.Spoken();
  Text* heading = Label(canvas, "DailyDay", dayWords, 34, {0, 888}, GOLD, true);
  Anchored(heading->gameObject, Anchor::Edge::Top)->size = {520, 50};
  // Looks at direct children only, since the game-over panel has a "BestCaption" of its own,
  // deeper down, that gets other words below.
  for (auto& child : canvas->Children())
    if (child->Name() == "BestCaption") Reword(child.get(), "DAY BEST", 240);
  // The panel reads "Daily · 4 January", the score, then the best of the day.
  SceneObject* panel = board.gameOverPanel ? board.gameOverPanel->Child(0) : nullptr;
  if (!panel) return;
  Reword(Named(panel, "ScoreCaption"), dayWords, 640);
  Reword(Named(panel, "BestCaption"), "BEST OF THE DAY", 640);
  SceneObject* share = Named(panel, "ButtonGameOverShare");
  Button* button = share ? share->GetComponent<Button>() : nullptr;
  if (!button) return;
  BoardManager* shown = &board;
  // The scene gave this button the share of an ordinary game; left connected, one tap would share
  // both.
  button->RemoveAllListeners();
  // The day is copied but the board is held by pointer, so the score is the one at the time of the
  // tap, not of this call.
  button->AddListener([shown, day] {
    ShareLib* shareLib = ShareLib::Instance();
    if (!shareLib) return;
    shareLib->DoShare("Daily Game Over", DailyGame::ShareText(day, shown->score) + " " + DailyGame::Link(day),
                      [shown, day] {
                        return ShareCardPng({"Daily " + day.Spoken(), shown->score, shown->ShownRows(),
                                             shown->lastBestScore < shown->bestScore});
                      });
  });
}
