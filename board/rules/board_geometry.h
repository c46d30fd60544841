#pragma once

// The board is BOARD_SIDE by BOARD_SIDE cells; every size, loop bound and
// layout of the board follows from it. A build may choose another side
// from 8 to 11 (-DTESSARUNE_BOARD_SIDE=8), where the cases drawn for 10 skip.
#ifndef TESSARUNE_BOARD_SIDE
#define TESSARUNE_BOARD_SIDE 10
#endif
inline constexpr int BOARD_SIDE = TESSARUNE_BOARD_SIDE;
inline constexpr int BOARD_CELLS = BOARD_SIDE * BOARD_SIDE;
// A cell mask is two 64-bit words, the second one never full (and empty on
// an 8 by 8 board); the tutorial's boards are laid out for 8 to 11.
static_assert(BOARD_SIDE >= 8 && BOARD_SIDE <= 11, "the board must be 8 to 11 cells a side");
