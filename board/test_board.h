#pragma once
#include "platform/component.h"

// Debug board filler: in debug mode, with isTestBoard set, every opening of
// the game screen starts from one fixed position with a score of 100.
class TestBoard : public ComponentOf<TestBoard> {
 public:
  bool isTestBoard = false;
  void CreateTestBoard();
};
