/*
 * Sets up the game screen and keeps the saved session, the game value and the cell objects in
 * step. On start the saved game is decoded, cells are made and painted from it, and blocks are
 * dealt; a running tutorial skips this and puts its boards in through PrepareBoard. Play reads a
 * copy of the game's board with the unswept cells added, so that copy must be refreshed whenever
 * either changes. Saving writes the game value, not what the screen shows, and passes over ended,
 * restarting and tutorial games.
 */
#include "board/board_manager.h"

#include "board/board_tutorial.h"
#include "board/dealt_block.h"
#include "board/rules/score.h"
#include "board/slot.h"
#include "board/stored_session.h"
#include "board/test_board.h"
#include "platform/physics.h"
#include "services/ad.h"
#include "services/analytics_init.h"
#include "services/share_lib.h"
#include "shell/audio_manager.h"
#include "shell/store_keys.h"

void BoardManager::Awake() {
  RegisterSingleton();
  // Outside debug the flag is forced off, since it would stop the saves on pause, on quit and
  // after a move.
  if (!Config::isDebug) isSaveDebug = false;
}

void BoardManager::Start() {
  Engine::Current().targetFrameRate = 60;
  CreateBoardAndScore();
  if (!RunningTutorial()) {
    ShareLib* share = ShareLib::Instance();
    // When the dialog comes up, the deal is left to its second callback; dealing here as well
    // would start the game twice. Without a ShareLib the game starts at once.
    bool isRateDialogShown =
        share && share->CheckToShowRatePanel([this](bool flag) { PauseGame(flag); }, [this] { CreateGame(); });
    if (!isRateDialogShown) CreateGame();
  }
  // Shows the current setting without running the toggle's listeners.
  if (toggleSound) toggleSound->SetIsOnWithoutNotify(AudioManager::isSFX);
  Engine::Current().GetInput().multiTouchEnabled = false;
  AnalyticsInit::SetScreen(AnalyticsScreen::GAME_PLAY, nullptr);
}

void BoardManager::CreateGame() {
  CreateBlocks();
  InitAd();
}

BoardTutorial* BoardManager::RunningTutorial() const {
  return tutorial && tutorial->IsTutorial() ? tutorial : nullptr;
}

// With 8 colours, 0 to 7 pass, while -1 and 8 do not.
bool BoardManager::IsUsableColor(int colorIndex) const { return colorIndex >= 0 && colorIndex < int(colors.size()); }

void BoardManager::CreateBoardAndScore() {
  if (Config::isDebug)
    if (auto* testBoard = gameObject->GetComponent<TestBoard>()) testBoard->CreateTestBoard();
  Store& store = Engine::Current().GetStore();
  bestScore = StoredScore(store, sessionKeys.best);
  lastBestScore = bestScore;
  bool isTutorial = RunningTutorial() != nullptr;
  game = GameState(int(colors.size()));
  if (!isTutorial) {
    std::vector<std::string> skipped;
    game = GameState::Decode(ReadSavedSession(store, sessionKeys), int(colors.size()), skipped);
    // Set after the decode, which replaces the whole game value: the seed comes from the scene.
    game.boardSeed = boardSeed;
    for (const std::string& line : skipped) Engine::Current().GetLog().Warning(line);
    CreateEmptyCells();
    ShowBoard();
  }
  RefreshPlayBoard();
  score = game.score;
  if (textTotalRotate) textTotalRotate->text = std::to_string(Ad::Instance()->GetRewardAmount());
  if (scoreText) scoreText->text = std::to_string(score);
  if (bestScoreText) bestScoreText->text = std::to_string(bestScore);
  // The count-up starts from the loaded scores, so a resumed game does not count up from 0.
  currentScore = float(score);
  currentBestScore = float(bestScore);
}

void BoardManager::PrepareBoard(const GameState& prepared) {
  // The touch areas stay as the tutorial's step has set them.
  CellMask closed = game.board.closed;
  game = prepared;
  game.board.closed = closed;
  // Cells left from a sweep belong to the old board; kept, they would count as taken on the new
  // one.
  unswept = {};
  // While the tutorial runs, CreateBoardAndScore makes no cells, so the first prepared board does.
  if (slots.empty()) CreateEmptyCells();
  ShowBoard();
  RefreshPlayBoard();
}

// The board's cells and colours stay. With the score at 0, SaveSession writes nothing until points
// are made.
void BoardManager::EndPreparedBoards() {
  game.holders = {};
  game.score = 0;
  game.isDealingOnItsOwn = true;
}

void BoardManager::ShowBoard() {
  for (auto& row : slots)
    for (Slot* slot : row) {
      // Row 3, column 7 is index 37 on a side of 10. The colour is looked up only for a filled
      // cell, as it means nothing for an empty one.
      int index = slot->posX * BOARD_SIDE + slot->posY;
      bool isFilled = game.board.filled.HasIndex(index);
      slot->Show(isFilled ? colors[game.cellColors[index]] : blankSprite);
    }
}

void BoardManager::RefreshPlayBoard() {
  playBoard = game.board;
  // A cleared line is already empty in the game; its cells still in `unswept` are put back here,
  // so no block fits there before the sweep has passed.
  playBoard.filled = playBoard.filled | unswept;
}

void BoardManager::CreateEmptyCells() {
  slots.assign(boardHeight, std::vector<Slot*>(boardWidth, nullptr));
  for (int posX = 0; posX < boardHeight; ++posX)
    for (int posY = 0; posY < boardWidth; ++posY) slots[posX][posY] = CreateCell(posX, posY);
  // Applied once, after all the cells have been added.
  if (auto* grid = board->GetComponent<GridLayout>()) grid->Apply();
}

Slot* BoardManager::CreateCell(int posX, int posY) {
  SceneObject* cell = Engine::Current().Instantiate(*cellTemplate, board);
  cell->SetName("Slot_" + std::to_string(posX) + "_" + std::to_string(posY));
  // The template must carry a Slot, as the result is used unchecked.
  auto* slot = cell->GetComponent<Slot>();
  slot->posX = posX;
  slot->posY = posY;
  return slot;
}

SceneObject* BoardManager::HolderBlock(int index) const {
  SceneObject* holder = Holder(index);
  return holder ? FirstLiveChild(*holder) : nullptr;
}

int BoardManager::HolderIndex(const SceneObject* holder) const {
  for (int i = 0; i < GameState::HOLDERS; ++i)
    if (holder && Holder(i) == holder) return i;
  return -1;
}

SceneObject* FirstLiveChild(const SceneObject& holder) {
  // A block turned or placed this frame is still a child until the frame ends.
  for (auto& child : holder.Children())
    if (!child->IsDestroyed()) return child.get();
  return nullptr;
}

void BoardManager::SaveSession(Store::Transaction::Ending ending) {
  // The tutorial's boards are no game to resume.
  if (game.score <= 0 || isGameOver || isRestarting || RunningTutorial()) return;
  Store& store = Engine::Current().GetStore();
  // Open until the function returns, so the session and the best score end in the same way.
  Store::Transaction transaction(store, ending);
  WriteSavedSession(store, game.Encode(), sessionKeys);
  // A best the count-up has not reached yet is kept with the game that made it.
  if (game.score > store.GetInt(sessionKeys.best)) store.SetInt(sessionKeys.best, game.score);
}

void BoardManager::SaveSettledSession() {
  if (isSaveDebug || RunningTutorial()) return;
  SaveSession(Store::Transaction::Ending::KeepForFlush);
}

// Uses the default ending, Commit, and does not look at isSaveDebug.
void BoardManager::TriggerSaveSession() { SaveSession(); }

std::string BoardManager::DictionaryToString(const PairList& dictionary) { return PairListToString(dictionary); }

std::map<std::string, std::string> BoardManager::StringToDictionary(const std::string& data) {
  return PairListFromString(data);
}

void BoardManager::OnApplicationPause(bool paused) {
  // Saves on the way out only; a mobile system may kill a paused app without a quit event.
  if (paused && !isSaveDebug) SaveSession();
}

void BoardManager::OnApplicationQuit() {
  if (!isSaveDebug) SaveSession();
}

void PaintBlock(SceneObject* block, const Sprite* picture) {
  block->ForEachComponentInChildren<Image>([&](Image& image) { image.sprite = picture; });
}

// Sets the colour outright, so dimming a block twice looks the same as once.
void TintBlock(SceneObject* block, Color32 tint) {
  block->ForEachComponentInChildren<Image>([&](Image& image) { image.color = tint; });
}
