/*
 * Runs rotate mode: StartRotating spends a rotation to enter it, Rotate swaps a held block for its
 * turned template, and RemoveRotate leaves it. Rotate itself spends nothing; PlaceRealBlock ends
 * the mode once a block is placed. The game value turns first and the scene object is rebuilt from
 * it, so both hold the same blockID and colour.
 */
#include "board/board_manager.h"
#include "board/dealt_block.h"
#include "board/rotate_block.h"
#include "services/ad.h"
#include "shell/audio_manager.h"

namespace {
void ShowRotateSigns(BoardManager& board, bool shown) {
  for (SceneObject* block : Engine::Current().FindObjectsWithTag("Blocks")) ShowRotateSign(block, shown);
  board.ForgetTints();
}
}  // namespace

void RotateBlock::StartRotating() {
  BoardManager& board = *BoardManager::Instance();
  if (board.isDragging) return;
  AudioManager::Click();
  if (board.ShowRotateRewardAd()) return;
  ShowRotateSigns(board, true);
  board.isRotate = true;
  if (auto* button = gameObject->GetComponent<Button>()) button->interactable = false;
  Ad& ad = *Ad::Instance();
  int before = ad.GetRewardAmount();
  ad.DeductRewardAmount();
  if (board.textTotalRotate) board.textTotalRotate->text = std::to_string(ad.GetRewardAmount());
  // Carries the new amount and the signed change: going from 3 to 2 reports 2 and -1.
  board.events.rotationsChanged.Emit(RotationsChanged{ad.GetRewardAmount(), ad.GetRewardAmount() - before});
}

void BoardManager::Rotate(SceneObject* parentBlock) {
  if (IsFrozen()) return;
  SceneObject* holder = parentBlock->Parent();
  int index = HolderIndex(holder);
  SceneObject* replaced = FirstLiveChild(*holder);
  // Turn stands last because it changes the game; with no live block or no valid holder it must
  // not run.
  if (!replaced || index < 0 || !game.Turn(index)) return;
  const HeldBlock& turnedTo = game.holders[index];
  replaced->tag = "Untagged";
  Engine::Current().Destroy(replaced);
  SceneObject* turned = Engine::Current().Instantiate(*blocks[turnedTo.blockID], holder);
  turned->SetAsLastSibling();
  turned->localScale = holderScale;
  turned->GetComponent<DealtBlock>()->colorID = turnedTo.colorID;
  PaintBlock(turned, colors[turnedTo.colorID]);
  SetHeldObject(index, turned);
  ShowRotateSign(turned, true);
  events.blockTurned.Emit(BlockTurned{turned});
  // These marks were worked out for the old shape, so they go before the scan with the new one.
  ClearOneEmpty(oneEmpty);
  ClearOneEmpty(previousOneEmpty);
  CheckBlockOutOfMoves(false, false, false);
  // The rotation is spent already; the turned block must outlive a kill too.
  SaveSettledSession();
}

void BoardManager::RemoveRotate() {
  if (isGameOver) {
    if (buttonRotate) buttonRotate->interactable = false;
    return;
  }
  // Reset before HoldRotateWhileNothingTurns, which does nothing while the mode is on.
  isRotate = false;
  if (Ad::Instance()->GetRewardAmount() <= 0)
    RequestRewardVideo();
  else if (buttonRotate)
    buttonRotate->interactable = true;
  HoldRotateWhileNothingTurns();
  ShowRotateSigns(*this, false);
}

void BoardManager::HoldRotateWhileNothingTurns() {
  // Only a tap that would spend a rotation is held back; the video offer at
  // none left still brings rotations for later.
  if (!buttonRotate || isRotate || isGameOver || Ad::Instance()->GetRewardAmount() <= 0) return;
  bool canTurn = game.CanAnyTurn();
  if (!canTurn && buttonRotate->interactable) {
    buttonRotate->interactable = false;
    // Remembers that the button was switched off here, so that the branch below does not undo a
    // switch-off made elsewhere.
    isRotateHeld = true;
  } else if (canTurn && isRotateHeld) {
    buttonRotate->interactable = true;
    isRotateHeld = false;
  }
}
