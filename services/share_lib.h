#pragma once
#include <functional>

#include "shell/singleton.h"

// Rate-us prompts, links and sharing.
// FIXME: the rate dialog comes with the dialogs feature; until then it is never due.
class ShareLib : public Singleton<ShareLib> {
 public:
  bool CheckToShowRatePanel(std::function<void(bool)> /*pauseGame*/, std::function<void()> /*commonCallback*/) {
    return false;
  }
};
