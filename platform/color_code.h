#pragma once
#include <string>

#include "platform/math.h"

// Parses an HTML colour code: "#RGB", "#RGBA", "#RRGGBB" or "#RRGGBBAA" in
// either case, or one of a few colour names. Leaves `color` untouched and
// returns false when the text does not parse.
bool ParseHtmlColor(const std::string& code, Color& color);
