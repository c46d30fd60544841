#pragma once

// The board is BOARD_SIDE by BOARD_SIDE cells; every size, loop bound and
// layout of the board follows from it. A build may choose another side
// (-DTESSARUNE_BOARD_SIDE=9), where the cases drawn for 10 skip.
#ifndef TESSARUNE_BOARD_SIDE
#define TESSARUNE_BOARD_SIDE 10
#endif
inline constexpr int BOARD_SIDE = TESSARUNE_BOARD_SIDE;
inline constexpr int BOARD_CELLS = BOARD_SIDE * BOARD_SIDE;
// A cell mask is two 64-bit words, the second one never empty nor full.
static_assert(BOARD_CELLS > 64 && BOARD_CELLS < 128, "the board must have 65 to 127 cells");
