#pragma once
#include <string>

// A whole number as the player reads it, thousands apart: "1,234", "-5".
std::string Grouped(long long value);
