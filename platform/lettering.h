#pragma once
#include <cstdint>
#include <vector>

// One line of text as its letters' coverage, for pictures the game paints
// pixel by pixel: 0 (none) to 255 (all) a pixel, width by height, top row
// first. Empty where the front end has no fonts.
struct Lettering {
  int width = 0, height = 0;
  std::vector<uint8_t> coverage;
  bool IsEmpty() const { return coverage.empty(); }
};
