/*
 * Follows a press on a holder block through to a drop, a rotation or a flight back. Outside rotate
 * mode the press itself starts the drag; in rotate mode the drag waits for OnBeginDrag, so that a
 * plain tap can end in Rotate. The board holds the state the blocks share: isDragging and
 * dragBlockID decide whose events count, and a frozen board ignores them. The release is settled
 * in OnPointerUp, while OnEndDrag only logs.
 */
#include "input/block_handeler.h"

#include "board/board_manager.h"
#include "board/board_tutorial.h"
#include "board/dealt_block.h"
#include "board/slot.h"
#include "platform/physics.h"
#include "platform/tween.h"
#include "shell/audio_manager.h"

namespace {
constexpr float FLIGHT_BACK_SECONDS = 0.3f;

BoardManager& Board() { return *BoardManager::Instance(); }

std::string TrueFalse(bool flag) { return flag ? "True" : "False"; }
}  // namespace

void BlockHandeler::Awake() { firstBlock = gameObject->Child(0); }

const DealtBlock& BlockHandeler::Dealt() const { return *gameObject->GetComponent<DealtBlock>(); }

std::string BlockHandeler::Trace(const std::string& event) const {
  BoardManager& board = Board();
  return gameObject->Name() + ": " + event + " isGameOver: " + TrueFalse(board.isGameOver) +
         ", ID: " + std::to_string(board.dragBlockID);
}

void BlockHandeler::OnPointerDown(const PointerEvent& event) {
  BoardManager& board = Board();
  if (board.IsFrozen() || board.isDragging) return;
  if (board.isRotate) return;
  InitDrag(event);
  Config::Log(gameObject->Name());
}

void BlockHandeler::InitDrag(const PointerEvent& event) {
  BoardManager& board = Board();
  // Taken before BeginDrag, while the block is still at the place ResetToHolder must fly it back
  // to.
  startPosition = gameObject->WorldPosition();
  gameObject->localScale = {1, 1, 1};
  board.BeginDrag(gameObject, event);
  AudioManager::Play(AudioTags::DRAG);
  if (board.tutorial && board.tutorial->IsLastTutorial()) board.tutorial->FinishTutorial();
  if (board.isRotate) ShowRotateSign(gameObject, false);
}

void BlockHandeler::OnBeginDrag(const PointerEvent& event) {
  BoardManager& board = Board();
  if (board.isRotate) {
    if (board.isDragging || board.IsFrozen()) return;
    InitDrag(event);
  }
  if (board.isDragging && !board.IsFrozen() && Dealt().blockID == board.dragBlockID) {
    if (auto* group = gameObject->GetComponent<CanvasGroup>()) group->blocksRaycasts = false;
    // Left on, the block's own collider could be what OnDrag's probe finds at the anchor square,
    // instead of the slot there.
    if (auto* collider = gameObject->GetComponent<BoxCollider2D>()) collider->enabled = false;
    board.CreateShadow(gameObject);
  }
}

void BlockHandeler::OnDrag(const PointerEvent& event) {
  BoardManager& board = Board();
  if (board.IsFrozen() || Dealt().blockID != board.dragBlockID) return;
  board.HoldUnder(event);
  BoxCollider2D* hit = Physics2D::OverlapPoint(firstBlock->WorldPosition());
  if (!hit) {
    // Forgetting the last hit lets a return to the same slot be reported to the board again.
    hittingSlot = {};
    board.DragOver(nullptr);
    return;
  }
  // Further moves over the same object bring no new target, so the board is not told again.
  if (hittingSlot.Get() == hit->gameObject) return;
  hittingSlot = ObjectRef(hit->gameObject);
  if (auto* slot = hit->gameObject->GetComponent<Slot>()) board.DragOver(slot);
}

void BlockHandeler::OnPointerUp(const PointerEvent&) {
  BoardManager& board = Board();
  if (board.IsFrozen()) return;
  if (board.isDragging) {
    if (Dealt().blockID != board.dragBlockID) return;
    // True means the board took the block; otherwise it goes back to its holder.
    if (board.Drop()) return;
    Config::Log(gameObject->Name() + " Reset");
    ResetToHolder();
  } else if (board.isRotate) {
    board.Rotate(gameObject);
  }
}

void BlockHandeler::OnEndDrag(const PointerEvent&) { Config::Log(Trace("OnEndDrag")); }

void BlockHandeler::ResetToHolder() {
  Config::Log(Trace("ResetToHolder"));
  BoardManager& board = Board();
  SceneObject* block = gameObject;
  board.CancelDrag();
  block->localScale = board.holderScale;
  // The rest waits for the landing: the holder gets the block back and its input parts are
  // switched on again before the board hears of the return.
  Tween::Move(block, startPosition, FLIGHT_BACK_SECONDS).OnComplete([this, block] {
    block->SetParent(Dealt().startParent, true);
    if (auto* collider = block->GetComponent<BoxCollider2D>()) collider->enabled = true;
    if (auto* group = block->GetComponent<CanvasGroup>()) group->blocksRaycasts = true;
    Config::Log(block->Name() + " Reset to Holder");
    Config::Log(std::string(60, '*'));
    Board().DragReturned(block);
  });
}
