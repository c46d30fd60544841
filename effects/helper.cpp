/*
 * Turns an HTML colour code into a Color without reporting failure.
 */
#include "effects/helper.h"

#include "platform/color_code.h"

Color Helper::SetColor(const std::string& colorCode) {
  Color color;
  ParseHtmlColor(colorCode, color);
  return color;
}
