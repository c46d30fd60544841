#pragma once
#include <array>
#include <deque>
#include <functional>
#include <map>
#include <optional>
#include <string>
#include <vector>

#include "board/board_events.h"
#include "board/board_owned.h"
#include "board/rules/game_state.h"
#include "board/rules/pair_list.h"
#include "platform/assets.h"
#include "platform/ui.h"
#include "shell/singleton.h"
#include "shell/store_keys.h"

class BoardPanels;
class BoardTutorial;
class DealtBlock;
class Slot;
struct AdError;
struct AdReward;

// The game screen's central component: it plays the game value and shows
// it (the board, the holders, the score), keeps the drag and preview state
// and the screen's panels, and writes the saved session. Its operations are
// split by concern over board_manager_*.cpp.
class BoardManager : public Singleton<BoardManager> {
 public:
  using SlotGrid = std::vector<std::vector<Slot*>>;  // [posX = row][posY = column]; cells are non-owning

  // Scene objects, templates and pictures (set by the scene; non-owning).
  SceneObject* board = nullptr;
  SceneObject* cellTemplate = nullptr;
  SceneObject* blockHolder = nullptr;
  std::vector<SceneObject*> blocks;
  const Sprite* blankSprite = nullptr;
  const Sprite* oneEmptySprite = nullptr;
  std::vector<const Sprite*> colors;

  // Texts, controls and panels (set by the scene; non-owning).
  Text* scoreText = nullptr;
  Text* bestScoreText = nullptr;
  Button* buttonRotate = nullptr;
  Text* textTotalRotate = nullptr;
  float paddingBottom = 1.5f;
  SceneObject* gameOverPanel = nullptr;
  SceneObject* panelPause = nullptr;
  float waitFor = 0.3f;
  SceneObject* helpHand = nullptr;
  Toggle* toggleSound = nullptr;
  SceneObject* adBannerBackground = nullptr;
  // Non-owning; the scene's tutorial, or null when the scene has none.
  BoardTutorial* tutorial = nullptr;
  // Non-owning; the end-of-game panels, or null (the panels are skipped).
  BoardPanels* panels = nullptr;
  // Where this screen's game is saved and its best kept: the normal game's,
  // or a daily board's (set by the scene).
  SessionKeys sessionKeys = SessionKeys::Normal();
  // Set for a board dealt from its seed alone (the daily board's).
  std::optional<uint64_t> boardSeed;

  // What happens on the board, for effects, sound, haptics and reports to hear.
  BoardEvents events;

  // Game state. `score` is the score as shown: a clear's points join it as
  // its sweep ends, while the game value has them at the drop.
  int score = 0;
  int bestScore = 0;
  int lastBestScore = 0;
  SlotGrid slots;
  static constexpr int boardWidth = BOARD_SIDE;
  static constexpr int boardHeight = BOARD_SIDE;
  int blockPickCount = 0;
  Vec3 holderScale{0.4f, 0.4f, 0.4f};

  // Drag, preview and move-check state.
  const Sprite* shadowSprite = nullptr;
  std::vector<Slot*> shadow;
  std::vector<Slot*> oneEmpty;
  std::vector<Slot*> previousOneEmpty;
  std::vector<Slot*> lastOneEmpty;
  int totalBlocks = 0;
  std::vector<std::string> blockType;
  int lastBlockID = -1;
  // The drag: written only by the drag operations below and by placement.
  BoardOwned<SceneObject*> dragItem{nullptr};  // the dragged block, or null
  BoardOwned<int> colorID{0};                   // the dragged block's colour
  BoardOwned<int> dragBlockID{-1};              // the dragged block's template, or -1
  // From the drag's start until its block is placed or back in its holder.
  BoardOwned<bool> isDragging{false};
  int lastEmptySlots = 0;
  int totalEmptySlots = 0;
  std::vector<int> matchPosX;
  std::vector<int> matchPosY;
  // The game has ended (no block fits). Only a new scene clears it.
  bool isGameOver = false;
  // A panel, a dialog or a rewarded video is up: no move may start, but the
  // game goes on and is saved as usual.
  bool isPaused = false;
  // Restart or Play again has begun a new game: nothing may save the abandoned
  // game in what is left of its frame (a deal that falls due, say).
  bool isRestarting = false;
  // The game-over panel is up, its result shown; the player may leave it.
  bool isGameOverShown = false;
  bool isLeavingGameOver = false;  // Play again or Menu was chosen under it
  bool isRotateHeld = false;       // the rotate button is off only because nothing would turn
  bool isRotate = false;

  // Score count-up.
  float initialScore = 0;
  float desiredScore = 0;
  float currentScore = 0;
  float initialBestScore = 0;
  float desiredBestScore = 0;
  float currentBestScore = 0;
  float scoreAnimationTime = 2;

  std::vector<SceneObject*> backButtonClosePanels;
  bool isSaveDebug = false;

  // Engine steps.
  void Awake() override;
  void Start() override;
  void Update() override;
  void OnApplicationPause(bool paused) override;
  void OnApplicationQuit() override;

  // The tutorial while its scripted boards run, else null.
  BoardTutorial* RunningTutorial() const;

  // Board model and saved session.
  void CreateBoardAndScore();
  // Replaces the board's cells by BOARD_CELLS new empty ones.
  void CreateEmptyCells();
  // Empties the saved session, its keys together; the best score stays.
  static void EraseSession(const SessionKeys& keys = SessionKeys::Normal());
  void TriggerSaveSession();
  static std::string DictionaryToString(const PairList& dictionary);
  static std::map<std::string, std::string> StringToDictionary(const std::string& data);
  // The game as the rules hold it; the board, the holders and the store show it.
  const GameState& Game() const { return game; }
  // Puts a prepared board (the tutorial's) in play, with its holders, and shows it.
  void PrepareBoard(const GameState& prepared);
  // After the prepared boards: a game from 0 goes on on the board they left.
  void EndPreparedBoards();

  // Fit test. Despite its name it returns the slots the shape covers with its
  // anchor on row posX, column posY when it fits there, and none otherwise.
  std::vector<Slot*> IsEmpty(int posX, int posY, const std::vector<std::string>* type, int blockCount,
                             bool isWithShadow);

  // The board as play meets it: the game's, with the cells of a sweep still
  // under way counted as taken until the sweep passes them.
  const BoardState& Rules() const { return playBoard; }
  // Fills or empties the cell with that colour in the game; the caller shows its picture.
  void SetCell(Slot& slot, bool isFilled, int colorIndex);
  // The cell as the board shows it: a cell of a cleared line holds its
  // square until the sweep reaches it. Its colour means something only while
  // it is filled.
  bool IsCellFilled(int row, int col) const { return playBoard.IsFilled(row, col); }
  int CellColor(int row, int col) const { return game.cellColors[row * BOARD_SIDE + col]; }
  // The board as shown, a text a row: '.' for an empty cell, else its colour's digit.
  std::vector<std::string> ShownRows() const;
  // The cells that take no drop (the tutorial's); their touch areas go off,
  // the others' on.
  void SetClosedCells(CellMask closed);
  // A shape laid out at every anchor, parsed once for each template.
  const ShapeMasks& ShapeOf(const DealtBlock& block) const;
  const ShapeMasks& ShapeOf(const std::vector<std::string>& type, int count, int blockID = -1) const;

  // Dealing.
  void CreateBlocks();
  // Puts a block of the template in the holder, in place of the one there,
  // in the game and on screen (for tools and prepared positions).
  void PutInHolder(int holder, int blockID, int colorID);

  // Placement, clearing and scoring.
  bool PlaceRealBlock();
  void AddScore(int point);

  // Move check and game over.
  void CheckBlockOutOfMoves(bool checkGame, bool isWithShadow, bool onlyHide);
  void GameOver();

  // The drag, as input drives it.
  // A finger picked the block up: it is the dragged block from now on, held
  // under the event's position.
  void BeginDrag(SceneObject* block, const PointerEvent& event);
  // The dragged block follows the pointer: it floats paddingBottom above the
  // event's position, and a third of that position's height above the world's
  // horizontal axis higher still, so that the finger never hides it.
  void HoldUnder(const PointerEvent& event);
  // The dragged block's anchor square moved over the cell, or off the board (null).
  void DragOver(const Slot* slot);
  // The finger let go: the block goes where the preview shows it. False, and
  // nothing changes, when there is no preview.
  bool Drop();
  // The block flies back to its holder: no block is dragged now, but the
  // drag lasts until DragReturned.
  void CancelDrag();
  // The block is back in its holder: the drag is over.
  void DragReturned(SceneObject* block);

  // Preview.
  void CreateShadow(SceneObject* item);
  void ShowShadow(int posX, int posY);
  void HideShadow();
  void PlaceShadow();
  void HideMatchShadow();

  // True while no block may be dragged or turned.
  bool IsFrozen() const { return isGameOver || isPaused; }

  // Game screen flow.
  void PauseGame(bool flag);
  void Pause();
  void Resume();
  void Restart();
  void PlayAgain();
  // The game-over panel's Menu (and the back key under it).
  void GameOverMenu();
  // The pause panel's way to the menu, for screens without a back key:
  // saves the running game and leaves, as the back key does.
  void GoToMenu();
  void ToggleSound();
  void PanelOpen(SceneObject* panel);
  void PanelClose(SceneObject* panel);

  // Rotation and the rewarded rotations.
  void Rotate(SceneObject* parentBlock);
  void RemoveRotate();
  // A turn that changes no holder block would spend a rotation for nothing:
  // while that lasts the button cannot be pressed (and is drawn dimmed); it
  // is given back once a block can turn. Called whenever the holders change.
  void HoldRotateWhileNothingTurns();
  void InitAd();
  void RequestRewardVideo();
  bool ShowRotateRewardAd();
  // Rewarded-video events; they arrive on the main thread (Ad sees to it).
  void RewardVideoLoaded();
  void RewardVideoRewarded(const AdReward& reward);
  void RewardVideoFailedToLoad(const AdError& error);
  void RewardVideoClosed();

  // Board cells and holders, for the rules and for tools.
  SceneObject* Holder(int index) const { return blockHolder ? blockHolder->Child(index) : nullptr; }
  SceneObject* HolderBlock(int index) const;
  // The holder the object is, or -1.
  int HolderIndex(const SceneObject* holder) const;
  // The rotate signs showed or hid: the blocks' next check tints them afresh.
  void ForgetTints() { heldTints.fill(HeldTint::Unknown); }

 private:
  void CreateGame();
  // KeepForFlush lands the three keys with the frame's other writes at its end.
  void SaveSession(Store::Transaction::Ending ending = Store::Transaction::Ending::Commit);
  // After a move: keeps the game as it will settle, running sweeps done, for
  // the end of the frame, so a killed process loses no move it was shown.
  void SaveSettledSession();
  Slot* CreateCell(int posX, int posY);
  Routine PlayHolderAnimation();
  // The end of every deal: the move check, then the settled game is kept.
  void SettleHolders();
  SceneObject* DealBlock(int holderIndex, int templateIndex, int colorIndex);
  // Puts the game's held blocks into the holders.
  void ShowSet();
  void SetHolderAnimation(bool on);
  // Paints every cell from the game.
  void ShowBoard();
  void RefreshPlayBoard();
  // Runs a game operation on the process's generator: the value takes its
  // state for the operation and hands it back, so that a seeded run deals
  // alike whichever draws came before.
  template <class Operation>
  auto OnProcessRandom(Operation operation);
  bool IsUsableColor(int colorIndex) const;

  Routine DestroyBlocks(std::vector<int> posX, std::vector<int> posY, int points);
  // The lines about to sweep, as the board tells of them.
  LinesCleared DescribeClear(const std::vector<int>& posX, const std::vector<int>& posY, int points) const;
  Routine AnimateAndDestroyBlocks(std::vector<int> posX, std::vector<int> posY);
  Routine AnimateAndDestroyBlocksX(std::vector<int> posX);
  Routine AnimateAndDestroyBlocksY(std::vector<int> posY);
  void ConvertToBlankBlock(Slot* slot);
  void CountUp(float& current, float desired, float initial, Text* display);

  void ClearOneEmpty(std::vector<Slot*>& list);
  void CheckGameOver();
  // Leaves the ended game for `next` (the next game, the menu), by way of
  // the interstitial when one has loaded: it shows once the player is done
  // with the result, and closes before the next screen comes. Once only.
  void ShowIntertialAd(std::function<void()> next);
  Routine LoadBannerAd();
  Routine LoadIntertialAd();
  void ShowAdFailedDialog(bool isNetworkFailure);
  void CheckMatchShadow();
  // The overlays of the lines in matchPosX and matchPosY, in the dragged block's colour.
  void TintLineOverlays(Color32 tint);
  bool CheckIfBlockIsInShadow(const Slot* slot) const;
  // The cells the preview shows, which the checks with isWithShadow count as taken.
  CellMask PreviewMask() const;
  // The slots a fitting shape covers there, in the fit test's order.
  std::vector<Slot*> CoveredSlots(const ShapeMasks& shape, int posX, int posY) const;
  void HandleBackKey();
  // Board and holder touches are on only while play is not frozen.
  void UpdateTouchAreas();
  void WakeRotateButton();
  void LeaveToMenu();
  // Scales the panel's content away, then deactivates it and runs `then`.
  void ClosePanelContent(SceneObject* panel, std::function<void()> then = nullptr);
  // The out-of-moves panel; a pause panel that is up closes before it comes.
  void ShowOutOfMoves();

  // The game value: what is saved is always this, the settled game, so a
  // process that dies mid-sweep or before the next set shows loses nothing.
  GameState game{0};
  // Cells of cleared lines that their sweep has not emptied on screen yet.
  CellMask unswept;
  BoardState playBoard;
  // The holder of the dragged block, and the anchor cell the preview shows; -1 for none.
  int dragHolder = -1;
  int previewAnchor = -1;
  // The block object of each holder wherever it is (in its holder, in the
  // finger or flying back), null once placed; non-owning, as the board alone
  // makes and destroys them. Beside it the tint it was last given, so that a
  // move check that changes nothing paints nothing.
  enum class HeldTint : uint8_t { Unknown, Opaque, Dimmed };
  std::array<SceneObject*, GameState::HOLDERS> heldObjects{};
  std::array<HeldTint, GameState::HOLDERS> heldTints{};
  void SetHeldObject(int holder, SceneObject* block);
  void TintHeld(int holder, bool isFitting);
  // Shapes that are no template, laid out once each; a deque keeps each where it is as others are added.
  mutable std::deque<ShapeMasks> shapes;
};

template <class Operation>
auto BoardManager::OnProcessRandom(Operation operation) {
  std::mt19937_64& shared = Engine::Current().GetRandom().Generator();
  game.random = shared;
  auto result = operation();
  shared = game.random;
  return result;
}

// The holder's block: its first child not already destroyed, or null.
SceneObject* FirstLiveChild(const SceneObject& holder);
// Sets every active image on the block and under it to the picture.
void PaintBlock(SceneObject* block, const Sprite* picture);
// Tints every active image on the block and under it.
void TintBlock(SceneObject* block, Color32 tint);
// Shows or hides the block's rotate sign.
void ShowRotateSign(SceneObject* block, bool shown);
