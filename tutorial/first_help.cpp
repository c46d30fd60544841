#include "tutorial/first_help.h"

#include "platform/ui.h"

namespace {
// The hand rests just off the block's centre and its picture is drawn so
// that, with the target shift, the fingertip lands on the target.
constexpr Vec2 BLOCK_SHIFT{0.2f, -0.2f};
constexpr Vec2 TARGET_SHIFT{0.5f, -0.4f};
constexpr int LIFTED_BLOCK_LAYER = 3;
constexpr float WAIT_AT_BLOCK = 0.5f;
constexpr float SLIDE_OUT_SECONDS = 1;
constexpr float WAIT_AT_TARGET = 1;
constexpr float SLIDE_BACK_SECONDS = 0.5f;

Vec3 At(Vec2 p) { return {p.x, p.y, 0}; }
}  // namespace

void FirstHelp::InitHelp() {
  SceneObject* block = firstBlock.Get();
  if (!block || !handImage) return;
  Vec3 start = block->WorldPosition();
  firstPosition = {start.x + BLOCK_SHIFT.x, start.y + BLOCK_SHIFT.y};
  secondPosition = {secondPosition.x + TARGET_SHIFT.x, secondPosition.y + TARGET_SHIFT.y};
  handImage->SetActive(true);
  handImage->SetWorldPosition(At(firstPosition));
  Canvas* layer = block->GetComponent<Canvas>();
  if (!layer) layer = block->AddComponent<Canvas>();
  layer->overrideSorting = true;
  layer->sortingOrder = LIFTED_BLOCK_LAYER;
}

void FirstHelp::StartHelp() {
  tween.Cancel();
  isStart = true;
  AnimateInLoop();
}

void FirstHelp::AnimateInLoop() {
  if (!isStart || !handImage) return;
  handImage->SetWorldPosition(At(firstPosition));
  // The motions die with the hand, which goes with this component's scene.
  tween = Tween::Move(handImage, At(secondPosition), SLIDE_OUT_SECONDS)
              .Delay(WAIT_AT_BLOCK)
              .OnComplete([this] {
                if (!isStart) return;
                tween = Tween::Move(handImage, At(firstPosition), SLIDE_BACK_SECONDS)
                            .Delay(WAIT_AT_TARGET)
                            .OnComplete([this] { AnimateInLoop(); })
                            .Play();
              })
              .Play();
}

void FirstHelp::StopHelp() {
  isStart = false;
  if (handImage) handImage->SetWorldPosition(At(firstPosition));
  tween.Cancel();
}
