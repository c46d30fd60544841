#include "platform/even_wrap.h"

#include <algorithm>

int WrappedLineCount(const std::vector<int>& words, int space, int width) {
  int lines = 0, used = 0;
  for (int word : words) {
    if (lines > 0 && used + space + word <= width) {
      used += space + word;
    } else {
      ++lines;
      used = word;
    }
  }
  return lines;
}

int EvenWrapWidth(const std::vector<int>& words, int space, int width) {
  int lines = WrappedLineCount(words, space, width);
  if (lines <= 1) return width;
  // The widest word is the least any width can be.
  int low = words.empty() ? width : std::min(width, *std::max_element(words.begin(), words.end()));
  int high = width;
  while (low < high) {
    int middle = low + (high - low) / 2;
    if (WrappedLineCount(words, space, middle) <= lines)
      high = middle;
    else
      low = middle + 1;
  }
  return high;
}
