/*
 * Text without a leading '#' is looked up by name in lower case; the rest is read as hex digits,
 * whose count picks the form. Each way to fail returns before `color` is written.
 */
#include "platform/color_code.h"

#include <cctype>
#include <map>

namespace {
int HexDigit(char c) {
  if (c >= '0' && c <= '9') return c - '0';
  c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
  if (c >= 'a' && c <= 'f') return c - 'a' + 10;
  return -1;
}
}  // namespace

bool ParseHtmlColor(const std::string& code, Color& color) {
  static const std::map<std::string, Color> names{
      {"red", {1, 0, 0, 1}},   {"green", {0, 1, 0, 1}},  {"blue", {0, 0, 1, 1}},     {"white", {1, 1, 1, 1}},
      {"black", {0, 0, 0, 1}}, {"yellow", {1, 235.f / 255, 4.f / 255, 1}}, {"clear", {0, 0, 0, 0}},
  };
  if (code.empty()) return false;
  if (code[0] != '#') {
    std::string lower;
    for (char c : code) lower += static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
    auto it = names.find(lower);
    if (it == names.end()) return false;
    color = it->second;
    return true;
  }
  std::string digits = code.substr(1);
  // Checked up front because `channel` uses HexDigit's result as it is, without looking for -1.
  for (char c : digits)
    if (HexDigit(c) < 0) return false;
  // A single digit stands for itself doubled, which is the digit times 17: in "#F80", 8 becomes
  // 136, or about 0.533. The pair "80" is 8 * 16 + 0 = 128, or about 0.502.
  auto channel = [&](size_t i, size_t width) {
    int value = width == 1 ? HexDigit(digits[i]) * 17 : HexDigit(digits[i]) * 16 + HexDigit(digits[i + 1]);
    return value / 255.f;
  };
  switch (digits.size()) {
    case 3: color = {channel(0, 1), channel(1, 1), channel(2, 1), 1}; return true;
    case 4: color = {channel(0, 1), channel(1, 1), channel(2, 1), channel(3, 1)}; return true;
    case 6: color = {channel(0, 2), channel(2, 2), channel(4, 2), 1}; return true;
    case 8: color = {channel(0, 2), channel(2, 2), channel(4, 2), channel(6, 2)}; return true;
    default: return false;
  }
}
