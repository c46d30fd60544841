#pragma once
#include <string>

#include "platform/math.h"

class Helper {
 public:
  // The colour the code stands for; transparent black when it does not parse.
  static Color SetColor(const std::string& colorCode);
};
