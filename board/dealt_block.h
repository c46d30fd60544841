#pragma once
#include <string>
#include <vector>

#include "platform/component.h"

// What the board knows of a block template and of every block dealt from it:
// its shape descriptor, its template, its rotation group and its colour. The
// touch that drags it is input's BlockHandeler, beside it on the same object.
class DealtBlock : public ComponentOf<DealtBlock> {
 public:
  std::vector<std::string> type{"line", "horizontal"};
  int totalBlocks = 0;
  int blockID = 0;  // the template's position in BoardManager::blocks
  std::string group;  // templates that turn into each other
  int colorID = 0;
  // Non-owning; the holder its last drag began in, set by BoardManager::BeginDrag.
  SceneObject* startParent = nullptr;
};
