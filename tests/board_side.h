#pragma once
#include <gtest/gtest.h>

#include "board/rules/board_geometry.h"

// A case whose boards, cells or points are drawn for the 10 by 10 board skips
// on a build of another size (cmake -DTESSARUNE_BOARD_SIDE=9).
#define SKIP_UNLESS_TEN_BY_TEN() \
  if (BOARD_SIDE != 10) GTEST_SKIP() << "drawn for the 10 by 10 board"
