#include "board/rules/block_info.h"
#include "board/board_manager.h"
#include "board/dealt_block.h"
#include "board/rules/block_catalog.h"
#include "board/rules/deal_tiers.h"
#include "platform/media.h"

namespace {
constexpr int HOLDER_COUNT = 3;
}

void BoardManager::CreateBlocks() {
  if (blockPickCount <= 0) SetHolderAnimation(false);
  StartRoutine(PlayHolderAnimation());
}

void BoardManager::SetHolderAnimation(bool on) {
  for (int i = 0; i < HOLDER_COUNT; ++i)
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
  if (previousBlocks.empty())
    DealRandomSet();
  else
    RestoreSet();
  SetHolderAnimation(true);
  events.setDealt.Emit(SetDealt{blockPickCount});
  SettleHolders();
}

void BoardManager::SettleHolders() {
  CheckBlockOutOfMoves(true, false, false);
  // A game that has just ended is not saved: SaveSession refuses it.
  SaveSettledSession();
}

std::vector<int> BoardManager::DealableTemplates() {
  // The five-way draw is made only where the tier uses it.
  int draw = score >= DealTiers::TOP_SCORE ? Engine::Current().GetRandom().Range(0, DealTiers::TOP_DRAWS) : 0;
  return ::DealableTemplates(BlockCatalog(), score, draw);
}

void BoardManager::DealRandomSet() {
  Random& random = Engine::Current().GetRandom();
  std::vector<int> dealable = DealableTemplates();
  if (dealable.empty() || blocks.size() < BlockCatalog().size() || colors.empty()) return;
  for (int i = 0; i < HOLDER_COUNT; ++i) {
    int color = random.Range(0, int(colors.size()));
    int templateIndex = dealable[size_t(random.Range(0, int(dealable.size())))];
    DealBlock(i, templateIndex, color);
  }
  blockPickCount = HOLDER_COUNT;
}

void BoardManager::RestoreSet() {
  Log& log = Engine::Current().GetLog();
  for (int i = 0; i < HOLDER_COUNT; ++i) {
    auto entry = previousBlocks.find(std::to_string(i));
    if (entry == previousBlocks.end()) continue;
    std::optional<BlockInfo> info = BlockInfo::FromJson(entry->second);
    if (!info || info->blockID < 0 || info->blockID >= int(blocks.size()) || !IsUsableColor(info->colorID)) {
      log.Warning("Skipping the stored block of holder " + entry->first + ": " + entry->second);
      continue;
    }
    DealBlock(i, info->blockID, info->colorID);
    ++blockPickCount;
  }
  previousBlocks.clear();
  // A saved set with nothing usable in it would leave the game with no way on.
  if (blockPickCount == 0) DealRandomSet();
}

SceneObject* BoardManager::DealBlock(int holderIndex, int templateIndex, int colorIndex) {
  SceneObject* block = Engine::Current().Instantiate(*blocks[templateIndex], Holder(holderIndex));
  block->localScale = holderScale;
  block->GetComponent<DealtBlock>()->colorID = colorIndex;
  PaintBlock(block, colors[colorIndex]);
  return block;
}
