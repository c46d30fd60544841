#include "shell/block_colors.h"

const std::vector<std::string>& BlockColorNames() {
  static const std::vector<std::string> names{"Blue", "Pink", "Green", "Yellow", "Red", "Purple", "Orange"};
  return names;
}

const std::vector<Color32>& BlockColors() {
  // Chosen so that every pair stays apart for players with red-green colour
  // blindness too (lightness and the blue-yellow axis differ), not only by hue.
  static const std::vector<Color32> colors{{92, 183, 226, 255}, {255, 101, 164, 255}, {129, 223, 101, 255},
                                           {255, 221, 0, 255},   {213, 46, 44, 255},   {150, 95, 238, 255},
                                           {229, 132, 0, 255}};
  return colors;
}
