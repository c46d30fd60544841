#include "board/board_manager.h"

#include <charconv>

#include "board/rules/block_info.h"
#include "board/board_tutorial.h"
#include "board/dealt_block.h"
#include "board/rules/score.h"
#include "board/slot.h"
#include "board/test_board.h"
#include "platform/physics.h"
#include "services/ad.h"
#include "services/analytics_init.h"
#include "services/share_lib.h"
#include "shell/audio_manager.h"
#include "shell/store_keys.h"

namespace {
std::optional<int> ParseDecimal(const std::string& text) {
  int value = 0;
  auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), value);
  if (error != std::errc() || end != text.data() + text.size() || text.empty()) return std::nullopt;
  return value;
}

// A block being dragged, or flying back, has left its holder but still belongs to it.
SceneObject* BlockAwayFrom(const SceneObject* holder) {
  for (SceneObject* block : Engine::Current().FindObjectsWithTag("Blocks")) {
    auto* handler = block->GetComponent<DealtBlock>();
    if (handler && handler->startParent == holder && block->Parent() != holder) return block;
  }
  return nullptr;
}

// A stored score outside what play can reach is not trusted: it reads as 0.
int StoredScore(const Store& store, const std::string& key) {
  int stored = store.GetInt(key, 0);
  if (IsSaneScore(stored)) return stored;
  Engine::Current().GetLog().Warning("The stored " + key + " " + std::to_string(stored) + " is outside 0 to " +
                                     std::to_string(MAX_SCORE) + "; it reads as 0");
  return 0;
}
}  // namespace

void BoardManager::Awake() {
  RegisterSingleton();
  if (!Config::isDebug) isSaveDebug = false;
}

void BoardManager::Start() {
  Engine::Current().targetFrameRate = 60;
  CreateBoardAndScore();
  if (!RunningTutorial()) {
    ShareLib* share = ShareLib::Instance();
    bool isRateDialogShown =
        share && share->CheckToShowRatePanel([this](bool flag) { PauseGame(flag); }, [this] { CreateGame(); });
    if (!isRateDialogShown) CreateGame();
  }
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

bool BoardManager::IsUsableColor(int colorIndex) const { return colorIndex >= 0 && colorIndex < int(colors.size()); }

void BoardManager::CreateBoardAndScore() {
  if (Config::isDebug)
    if (auto* testBoard = gameObject->GetComponent<TestBoard>()) testBoard->CreateTestBoard();
  Store& store = Engine::Current().GetStore();
  score = StoredScore(store, StoreKeys::PREVIOUS_SCORE);
  bestScore = StoredScore(store, StoreKeys::BEST_SCORE);
  previousBlocks = StringToDictionary(store.GetString(StoreKeys::PREVIOUS_BLOCKS, ""));
  lastBestScore = bestScore;
  bool isTutorial = RunningTutorial() != nullptr;
  if (score == 0 && !isTutorial) previousBlocks.clear();
  if (!isTutorial) {
    CreateEmptyCells();
    auto stored = StringToDictionary(store.GetString(StoreKeys::PREVIOUS_SLOT, ""));
    for (int posX = 0; posX < boardHeight; ++posX)
      for (int posY = 0; posY < boardWidth; ++posY) {
        Slot* slot = slots[posX][posY];
        auto entry = stored.find(std::to_string(posX) + "-" + std::to_string(posY));
        if (score != 0 && entry != stored.end()) {
          std::optional<int> color = ParseDecimal(entry->second);
          if (color && IsUsableColor(*color)) {
            SetCell(*slot, true, *color);
            slot->gameObject->GetComponent<Image>()->sprite = colors[*color];
          } else {
            Engine::Current().GetLog().Warning("Skipping the stored cell " + entry->first + " with the colour '" +
                                               entry->second + "'");
          }
        }
      }
  }
  if (textTotalRotate) textTotalRotate->text = std::to_string(Ad::Instance()->GetRewardAmount());
  if (scoreText) scoreText->text = std::to_string(score);
  if (bestScoreText) bestScoreText->text = std::to_string(bestScore);
  currentScore = float(score);
  currentBestScore = float(bestScore);
}

void BoardManager::CreateEmptyCells() {
  slots.assign(boardHeight, std::vector<Slot*>(boardWidth, nullptr));
  for (int posX = 0; posX < boardHeight; ++posX)
    for (int posY = 0; posY < boardWidth; ++posY) slots[posX][posY] = CreateCell(posX, posY);
  if (auto* grid = board->GetComponent<GridLayout>()) grid->Apply();
}

Slot* BoardManager::CreateCell(int posX, int posY) {
  SceneObject* cell = Engine::Current().Instantiate(*cellTemplate, board);
  cell->SetName("Slot_" + std::to_string(posX) + "_" + std::to_string(posY));
  auto* slot = cell->GetComponent<Slot>();
  slot->posX = posX;
  slot->posY = posY;
  SetCell(*slot, false, 0);
  return slot;
}

SceneObject* BoardManager::HolderBlock(int index) const {
  SceneObject* holder = Holder(index);
  return holder ? FirstLiveChild(*holder) : nullptr;
}

SceneObject* FirstLiveChild(const SceneObject& holder) {
  // A block turned or placed this frame is still a child until the frame ends.
  for (auto& child : holder.Children())
    if (!child->IsDestroyed()) return child.get();
  return nullptr;
}

void BoardManager::SaveSession(Store::Transaction::Ending ending) {
  if (score <= 0 || isGameOver || isRestarting) return;
  // The board as it stands once every running sweep has ended.
  CellMask sweeping;
  int savedScore = score;
  for (const SweepInProgress& sweep : sweeps) {
    sweeping = sweeping | sweep.cells;
    savedScore = AddPoints(savedScore, sweep.points);
  }
  PairList cells;
  for (int posX = 0; posX < boardHeight; ++posX)
    for (int posY = 0; posY < boardWidth; ++posY) {
      Slot* slot = slots.empty() ? nullptr : slots[posX][posY];
      if (slot && boardState.IsFilled(posX, posY) && !sweeping.Has(posX, posY))
        cells.emplace_back(std::to_string(posX) + "-" + std::to_string(posY), std::to_string(slot->colorID));
    }
  PairList holders;
  for (int i = 0; i < 3; ++i) {
    SceneObject* block = HolderBlock(i);
    if (!block && Holder(i)) block = BlockAwayFrom(Holder(i));
    auto* handler = block ? block->GetComponent<DealtBlock>() : nullptr;
    if (!handler) continue;
    BlockInfo info{handler->type, handler->totalBlocks, handler->colorID, handler->blockID};
    holders.emplace_back(std::to_string(i), info.ToJson());
  }
  // The three keys land together, so a crash never leaves half a session.
  Store& store = Engine::Current().GetStore();
  Store::Transaction transaction(store, ending);
  store.SetString(StoreKeys::PREVIOUS_SLOT, DictionaryToString(cells));
  store.SetString(StoreKeys::PREVIOUS_BLOCKS, DictionaryToString(holders));
  store.SetInt(StoreKeys::PREVIOUS_SCORE, savedScore);
  if (savedScore > score && savedScore > store.GetInt(StoreKeys::BEST_SCORE)) store.SetInt(StoreKeys::BEST_SCORE, savedScore);
}

void BoardManager::SaveSettledSession() {
  if (isSaveDebug || RunningTutorial()) return;
  SaveSession(Store::Transaction::Ending::KeepForFlush);
}

void BoardManager::TriggerSaveSession() { SaveSession(); }

std::string BoardManager::DictionaryToString(const PairList& dictionary) { return PairListToString(dictionary); }

std::map<std::string, std::string> BoardManager::StringToDictionary(const std::string& data) {
  return PairListFromString(data);
}

void BoardManager::OnApplicationPause(bool paused) {
  if (paused && !isSaveDebug) SaveSession();
}

void BoardManager::OnApplicationQuit() {
  if (!isSaveDebug) SaveSession();
}

void PaintBlock(SceneObject* block, const Sprite* picture) {
  block->ForEachComponentInChildren<Image>([&](Image& image) { image.sprite = picture; });
}

void TintBlock(SceneObject* block, Color32 tint) {
  block->ForEachComponentInChildren<Image>([&](Image& image) { image.color = tint; });
}
