/*
 * Runs the scripted boards from the first one to the closing hint. Awake decides whether the
 * tutorial runs, NextTutorial builds a board, and NextStep marks a step's targets, closes the
 * other empty cells and sends the hand. The hand appears through a routine that waits, then sets
 * both ends of FirstHelp's path and starts its loop. HideHand cancels a routine that is still
 * waiting. When the boards run out, LastTutorial opens normal play, and FinishTutorial puts the
 * hand away.
 */
#include "tutorial/tutorial_manager.h"

#include <algorithm>

#include "board/board_manager.h"
#include "board/slot.h"
#include "board/stored_session.h"
#include "shell/store_keys.h"
#include "tutorial/first_help.h"

namespace {
constexpr double FIRST_STEP_WAIT = 1;  // a board's first hand waits for its blocks to pop in
}  // namespace

void TutorialManager::Awake() {
  if (!RegisterSingleton()) return;
  // Only a debug build keeps a value of isTutorial set beforehand; otherwise the store and
  // Config::takeTutorial decide alone.
  if (!Config::isDebug) isTutorial = false;
  Store& store = Engine::Current().GetStore();
  bool isDone = store.GetInt(StoreKeys::IS_TUTORIAL, 0) != 0;
  if (!isDone && HoldsSavedGame(store)) {
    // A game saved by a build from before the tutorial: this player has
    // played already, and the tutorial must not wipe that game.
    store.SetInt(StoreKeys::IS_TUTORIAL, 1);
    isDone = true;
  }
  if (!isDone || Config::takeTutorial) isTutorial = true;
  if (!isTutorial) return;
  // Wiped before any start step reads it, so the tutorial begins at 0 in
  // whatever order those steps run.
  BoardManager::EraseSession();
}

void TutorialManager::Start() {
  if (!isTutorial) return;
  BoardManager& board = *BoardManager::Instance();
  if (board.helpHand) board.helpHand->SetActive(true);
  if (board.buttonRotate) board.buttonRotate->interactable = false;
  NextTutorial();
}

void TutorialManager::NextTutorial() { StartRoutine(NextTutorialAfterMatch()); }

Routine TutorialManager::NextTutorialAfterMatch() {
  while (isMatchShowing && isMatchShowing()) co_await NextFrame();
  // Counted only after the banner has gone, so BoardNumber names the old board during the wait.
  // The number starts at 1 while the list starts at 0, hence the - 1 below.
  ++tutorialNo;
  if (tutorialNo > totalTutorial) {
    LastTutorial();
    co_return;
  }
  HideHand();
  CreateBoard(TutorialBoards()[tutorialNo - 1]);
  NextStep();
}

void TutorialManager::CreateBoard(const TutorialBoard& prepared) {
  // Resetting the step count along with the board makes the following NextStep begin step 1 and
  // use the longer first wait.
  currentBoard = &prepared;
  subStepIndexBoard = 0;
  BoardManager& board = *BoardManager::Instance();
  Random& random = Engine::Current().GetRandom();
  int colorCount = int(board.colors.size());
  GameState game(colorCount);
  game.isDealingOnItsOwn = false;
  for (int i = 0; i < 3; ++i) {
    int blockID = prepared.holders[i];
    if (game.Templates().Has(blockID)) game.holders[i] = {blockID, random.Range(0, colorCount)};
  }
  for (int posX = 0; posX < BOARD_SIDE; ++posX)
    for (int posY = 0; posY < BOARD_SIDE; ++posY) {
      if (prepared.slots[posX][posY] != '1') continue;
      // A '?' gives 15 here, which is out of range with up to 15 colours and so becomes a random
      // one.
      int color = prepared.colors[posX][posY] - '0';
      if (color < 0 || color >= colorCount) color = random.Range(0, colorCount);
      game.SetCell(posX, posY, true, color);
    }
  board.PrepareBoard(game);
  board.CreateBlocks();
}

void TutorialManager::NextStep() {
  if (!currentBoard) return;
  int begun = StepNumber();
  // On a board of two steps the third call still passes and moves StepNumber to 3. That is the
  // finished state: no targets, every empty cell closed and HasStepLeft false. Further calls
  // change nothing.
  if (begun > int(currentBoard->subSteps.size())) return;
  HideHand();
  --subStepIndexBoard;
  UpdateOneEmpty();
  PointAtStep(begun == 0);
}

void TutorialManager::PointAtStep(bool isFirstStep) {
  int step = StepNumber();
  // After a board's last placement no block is left to point from.
  if (!currentBoard || step < 1 || step > int(currentBoard->subSteps.size())) return;
  auto [blockIndex, cell] = currentBoard->subSteps[step - 1];
  Slot* target = BoardManager::Instance()->slots[cell.row][cell.col];
  StartRoutine(ShowHand(isFirstStep, blockIndex, ObjectRef(target->gameObject), cell));
}

Routine TutorialManager::ShowHand(bool isFirstStep, int blockIndex, ObjectRef target, std::optional<Cell> cell) {
  // Remembers the count before waiting. Any HideHand during the wait raises it, so a show
  // requested for an earlier step cannot appear over a later one.
  uint64_t hidings = handHidings;
  co_await (isFirstStep ? WaitForSeconds(FIRST_STEP_WAIT) : NextFrame());
  if (hidings != handHidings) co_return;  // hidden while it waited: the step it was for may be over
  BoardManager& board = *BoardManager::Instance();
  std::vector<int> holders;
  for (int i = 0; i < 3; ++i)
    if (board.HolderBlock(i)) holders.push_back(i);
  SceneObject* targetObject = target.Get();
  FirstHelp* help = FirstHelp::Instance();
  if (holders.empty() || !targetObject || !help) co_return;
  // Turns a number among the remaining blocks into a holder. With blocks left in holders 0 and 2,
  // number 2 is capped to 1 and gives holder 2.
  int holder = holders[std::min(blockIndex, int(holders.size()) - 1)];
  help->firstBlock = ObjectRef(board.HolderBlock(holder));
  Vec3 to = targetObject->WorldPosition();
  // Must be set before InitHelp, which adds the fingertip shift to it in place.
  help->secondPosition = {to.x, to.y};
  help->InitHelp();
  pointing = HandPointing{holder, cell};
  StartHand();
}

void TutorialManager::StartHand() {
  BoardManager& board = *BoardManager::Instance();
  if (SceneObject* hand = board.helpHand ? board.helpHand->Child(0) : nullptr) hand->SetActive(true);
  if (FirstHelp* help = FirstHelp::Instance()) help->StartHelp();
}

void TutorialManager::ShowHand() {
  // Point afresh from where the blocks stand now: the block that came back
  // may have been picked up before the hand first showed.
  HideHand();
  PointAtStep(false);
}

void TutorialManager::HideHand() {
  // Raised even when no hand is visible, because a show may still be waiting.
  ++handHidings;
  pointing.reset();
  BoardManager* board = BoardManager::Instance();
  if (SceneObject* hand = board && board->helpHand ? board->helpHand->Child(0) : nullptr) hand->SetActive(false);
  if (FirstHelp* help = FirstHelp::Instance()) help->StopHelp();
}

void TutorialManager::UpdateOneEmpty() {
  if (!isTutorial || !currentBoard) return;
  BoardManager& board = *BoardManager::Instance();
  // The :: picks the free function; the member of the same name would hide it.
  CellMask targets = ::StepTargets(*currentBoard, StepNumber());
  for (int posX = 0; posX < board.boardHeight; ++posX)
    for (int posY = 0; posY < board.boardWidth; ++posY)
      if (targets.Has(posX, posY)) board.slots[posX][posY]->Show(board.oneEmptySprite);
  board.SetClosedCells(ClosedCells());
}

// The cells must match the targets exactly: covering only some of them, or one more, is refused.
bool TutorialManager::AcceptsCells(const CellMask& cells) const {
  return currentBoard && cells == ::StepTargets(*currentBoard, StepNumber());
}

// Without a board nothing is closed, whereas a board past its last step closes all its empty
// cells.
CellMask TutorialManager::ClosedCells() const {
  return currentBoard ? ::ClosedCells(*currentBoard, StepNumber()) : CellMask();
}

bool TutorialManager::HasStepLeft() const {
  return currentBoard && StepNumber() >= 1 && StepNumber() <= int(currentBoard->subSteps.size());
}

std::vector<Cell> TutorialManager::StepTargets() const {
  return currentBoard ? ::StepTargets(*currentBoard, StepNumber()).Cells() : std::vector<Cell>();
}

void TutorialManager::LastTutorial() {
  isTutorial = false;
  isLastTutorial = true;
  Config::takeTutorial = false;
  currentBoard = nullptr;
  // Stored before the closing hint is shown, so leaving during that hint does not bring the
  // tutorial back.
  Engine::Current().GetStore().SetInt(StoreKeys::IS_TUTORIAL, 1);
  BoardManager& board = *BoardManager::Instance();
  if (board.buttonRotate) board.buttonRotate->interactable = true;
  board.HoldRotateWhileNothingTurns();
  HideHand();
  board.EndPreparedBoards();
  board.CreateBlocks();
  board.SetClosedCells({});
  // The board as a whole is the target, so no cell is passed. The long wait is used because the
  // blocks have just been created.
  StartRoutine(ShowHand(true, 0, ObjectRef(board.board), std::nullopt));
}

void TutorialManager::FinishTutorial() {
  isLastTutorial = false;
  HideHand();
  BoardManager& board = *BoardManager::Instance();
  if (board.helpHand) board.helpHand->SetActive(false);
  board.InitAd();
}
