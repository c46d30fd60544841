#pragma once
#include <string>
#include <vector>

#include "platform/math.h"

// The block colours, in colour-index order; pictures carry these names.
const std::vector<std::string>& BlockColorNames();
// The block pictures' colours, in the same order.
const std::vector<Color32>& BlockColors();
