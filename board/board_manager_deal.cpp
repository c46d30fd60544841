#include "board/board_manager.h"
#include "board/dealt_block.h"
#include "platform/media.h"

void BoardManager::CreateBlocks() {
  if (blockPickCount <= 0) SetHolderAnimation(false);
  StartRoutine(PlayHolderAnimation());
}

void BoardManager::SetHolderAnimation(bool on) {
  for (int i = 0; i < GameState::HOLDERS; ++i)
    if (SceneObject* holder = Holder(i))
      if (auto* animator = holder->GetComponent<Animator>()) animator->SetBool("Anim", on);
}

Routine BoardManager::PlayHolderAnimation() {
  if (blockPickCount > 0) {
    SettleHolders();
    co_return;
  }
  co_await WaitForSeconds(waitFor);
  // Two clears that overlap both ask for a deal; the one that wakes second
  // finds the holders filled and only checks the moves.
  if (blockPickCount > 0) {
    SettleHolders();
    co_return;
  }
  // The set is the game's: dealt with the drop that emptied the holders, or
  // restored. A new game, or a saved set with nothing usable in it, deals here.
  if (game.AreHoldersEmpty())
    OnProcessRandom([this] {
      game.Deal();
      return 0;
    });
  ShowSet();
  SetHolderAnimation(true);
  events.setDealt.Emit(SetDealt{blockPickCount});
  SettleHolders();
}

void BoardManager::SettleHolders() {
  CheckBlockOutOfMoves(true, false, false);
  // A game that has just ended is not saved: SaveSession refuses it.
  SaveSettledSession();
}

void BoardManager::ShowSet() {
  for (int i = 0; i < GameState::HOLDERS; ++i) {
    const HeldBlock& held = game.holders[i];
    if (held.IsEmpty() || held.blockID >= int(blocks.size()) || held.colorID >= int(colors.size())) continue;
    DealBlock(i, held.blockID, held.colorID);
    ++blockPickCount;
  }
}

void BoardManager::PutInHolder(int holder, int blockID, int colorID) {
  if (SceneObject* old = HolderBlock(holder)) {
    old->tag = "Untagged";
    Engine::Current().Destroy(old);
  } else {
    ++blockPickCount;
  }
  game.holders[holder] = {blockID, colorID};
  DealBlock(holder, blockID, colorID);
}

SceneObject* BoardManager::DealBlock(int holderIndex, int templateIndex, int colorIndex) {
  SceneObject* block = Engine::Current().Instantiate(*blocks[templateIndex], Holder(holderIndex));
  block->localScale = holderScale;
  block->GetComponent<DealtBlock>()->colorID = colorIndex;
  PaintBlock(block, colors[colorIndex]);
  SetHeldObject(holderIndex, block);
  return block;
}

void BoardManager::SetHeldObject(int holder, SceneObject* block) {
  heldObjects[holder] = block;
  heldTints[holder] = HeldTint::Unknown;
  HoldRotateWhileNothingTurns();
}
