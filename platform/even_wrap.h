#pragma once
#include <vector>

// Line breaking for words of known widths (in pixels), a space between two
// words on a line. Pure; a front end measures the words with its font.

// How many lines the words take wrapped greedily at `width`; a word wider
// than the width takes a line of its own.
int WrappedLineCount(const std::vector<int>& words, int space, int width);

// The narrowest width, no wider than `width`, at which the words still take
// as few lines as at `width`: the lines come out even instead of leaving a
// word or two alone on the last.
int EvenWrapWidth(const std::vector<int>& words, int space, int width);
