#include "scenes/tutorial_caption.h"

#include "platform/engine.h"
#include "platform/ui.h"
#include "tutorial/tutorial_manager.h"

std::string TutorialCaption::BoardCaption(int boardNumber) {
  switch (boardNumber) {
    case 1: return "Drag the block onto the board";
    case 2: return "Fill a row or a column to clear it";
    case 3: return "Clear several lines at once for more points";
    default: return "";
  }
}

bool TutorialCaption::IsClearShowing() const {
  // A scale near 0 counts as hidden, since the idle banner may stay active.
  bool isBannerUp = matchBanner && matchBanner->ActiveInHierarchy() && matchBanner->localScale.x > 0.01f;
  return isBannerUp || (points && points->color.a > 0);
}

void TutorialCaption::Update() {
  const TutorialManager* tutorial = TutorialManager::Instance();
  if (!content || !label) return;
  std::string words;
  if (tutorial && tutorial->isTutorial) {
    // Between boards it waits for the next one, which may stand before this
    // frame's routines have moved the script on.
    if (tutorial->HasStepLeft()) words = BoardCaption(tutorial->BoardNumber());
  } else if (tutorial && tutorial->isLastTutorial && !IsClearShowing()) {
    // Once the last board's clear has had its moment.
    double now = Engine::Current().Time();
    if (readySince < 0) readySince = now;
    if (now - readySince < READY_SECONDS) words = READY;
  }
  label->text = words;
  content->SetActive(!words.empty() && !IsClearShowing());
}
