/*
 * Clears full lines and keeps the score. DestroyBlocks announces the clear, waits for the sweep
 * and for work that listeners have added, then scores and either deals or moves the tutorial on.
 * AddScore changes the real score at once and sets targets, while Update moves the displayed
 * numbers towards them frame by frame.
 */
#include <algorithm>
#include <cmath>

#include "board/board_manager.h"
#include "board/board_tutorial.h"
#include "board/rules/score.h"
#include "board/slot.h"
#include "platform/media.h"
#include "platform/physics.h"
#include "shell/store_keys.h"

namespace {
constexpr double SWEEP_STEP = 0.05;
}  // namespace

// The lists are taken by value because the routine suspends, and references to a caller's vectors
// could dangle by then. posX holds rows and posY columns; with both empty it goes straight to the
// next deal.
Routine BoardManager::DestroyBlocks(std::vector<int> posX, std::vector<int> posY, int points) {
  bool isAnyLine = !posX.empty() || !posY.empty();
  if (isAnyLine) {
    HideMatchShadow();
    if (BoardTutorial* running = RunningTutorial()) running->HideHand();
    LinesCleared cleared = DescribeClear(posX, posY, points);
    // Created before the event so that listeners receive a handle to the sweep, but started only
    // after they have been told.
    Routine sweepCells = AnimateAndDestroyBlocks(posX, posY);
    cleared.sweep = sweepCells.Watch();
    events.linesCleared.Emit(cleared);
    co_await StartRoutine(std::move(sweepCells));
    // What listeners finish after the sweep (the match effect) comes before the score.
    for (const RoutineHandle& work : cleared.holds) co_await work;
    // The tutorial is looked up again after the waits, as it may have changed meanwhile. A clear
    // inside a tutorial earns no points.
    if (!RunningTutorial()) AddScore(cleared.points);
  }
  if (BoardTutorial* running = RunningTutorial()) {
    if (isAnyLine) running->NextTutorial();
  } else {
    CreateBlocks();
  }
}

LinesCleared BoardManager::DescribeClear(const std::vector<int>& posX, const std::vector<int>& posY,
                                         int points) const {
  LinesCleared cleared;
  cleared.rows = posX;
  cleared.columns = posY;
  for (int x : posX) {
    cleared.cells = cleared.cells | CellMask::Row(x);
    cleared.lines.push_back({slots[x][0]->gameObject->WorldPosition(), slots[x][boardWidth - 1]->gameObject->WorldPosition()});
  }
  for (int y : posY) {
    cleared.cells = cleared.cells | CellMask::Column(y);
    cleared.lines.push_back({slots[0][y]->gameObject->WorldPosition(), slots[boardHeight - 1][y]->gameObject->WorldPosition()});
  }
  cleared.colorID = colorID;
  cleared.points = points;
  // Counts lines, not cells: one row and two columns give 3, though the cells where they cross
  // appear once in the mask.
  cleared.comboCount = int(posX.size() + posY.size());
  return cleared;
}

Routine BoardManager::AnimateAndDestroyBlocks(std::vector<int> posX, std::vector<int> posY) {
  // Both sweeps start before either is awaited, so they run side by side and the clear lasts as
  // long as the longer one, not the sum.
  RoutineHandle rows = StartRoutine(AnimateAndDestroyBlocksX(std::move(posX)));
  RoutineHandle columns = StartRoutine(AnimateAndDestroyBlocksY(std::move(posY)));
  co_await rows;
  co_await columns;
}

Routine BoardManager::AnimateAndDestroyBlocksX(std::vector<int> posX) {
  if (posX.empty()) co_return;
  // Each step blanks one column position in all listed rows together, so three rows take no longer
  // than one.
  for (int i = 0; i < boardWidth; ++i) {
    for (int x : posX) ConvertToBlankBlock(slots[x][i]);
    co_await WaitForSeconds(SWEEP_STEP);
  }
}

Routine BoardManager::AnimateAndDestroyBlocksY(std::vector<int> posY) {
  if (posY.empty()) co_return;
  for (int i = 0; i < boardHeight; ++i) {
    for (int y : posY) ConvertToBlankBlock(slots[i][y]);
    co_await WaitForSeconds(SWEEP_STEP);
  }
}

void BoardManager::ConvertToBlankBlock(Slot* slot) {
  // A cell where a row and a column cross comes here twice, so each step must be harmless when
  // repeated. The mask changes before the refresh, which would otherwise run with this cell still
  // marked unswept.
  unswept = unswept.Without(CellMask::Of(slot->posX, slot->posY));
  RefreshPlayBoard();
  slot->gameObject->GetComponent<Image>()->sprite = blankSprite;
  if (auto* collider = slot->gameObject->GetComponent<BoxCollider2D>()) collider->enabled = true;
}

void BoardManager::AddScore(int point) {
  int old = score;
  score = AddPoints(old, point);
  initialScore = float(old);
  desiredScore = float(score);
  // Only a strictly higher score is a new best; equalling it writes nothing to the store.
  if (bestScore < score) {
    initialBestScore = float(bestScore);
    bestScore = score;
    desiredBestScore = float(score);
    // Committed once at the end of the frame, not inside the input event.
    Engine::Current().GetStore().SetIntAtFlush(sessionKeys.best, score);
  }
  events.scoreChanged.Emit(ScoreChanged{score, bestScore});
}

void BoardManager::CountUp(float& current, float desired, float initial, Text* display) {
  if (current == desired) return;
  if (current < desired) {
    // The step is a share of the whole distance, so the speed is constant and a larger
    // scoreAnimationTime is faster. From 100 to 150 with a value of 2 and a 0.02 second frame,
    // each step is 2 points.
    float next = current + scoreAnimationTime * Engine::Current().DeltaTime() * (desired - initial);
    // A step too small for a float this large would never arrive.
    current = next >= desired || next == current ? desired : next;
  }
  if (display) display->text = std::to_string(std::lround(current));
}

void BoardManager::Update() {
  CountUp(currentScore, desiredScore, initialScore, scoreText);
  // With an earlier best of 120 and a score counting from 100 to 130, the best stays at 120 until
  // the score passes it, then rises with it.
  if (score == bestScore && score > lastBestScore) {
    // The game is the best: the best shows what the score shows, neither
    // ahead of it nor behind, from the best the game began with.
    currentBestScore = desiredBestScore = std::max(float(lastBestScore), currentScore);
    if (bestScoreText) bestScoreText->text = std::to_string(std::lround(currentBestScore));
  } else {
    CountUp(currentBestScore, desiredBestScore, initialBestScore, bestScoreText);
  }
  HandleBackKey();
}
