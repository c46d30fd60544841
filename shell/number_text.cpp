/*
 * Writes whole numbers with a comma between groups of three digits, counted from the right.
 */
#include "shell/number_text.h"

std::string Grouped(long long value) {
  unsigned long long magnitude = static_cast<unsigned long long>(value);
  // Negated as unsigned because the smallest long long has no positive counterpart.
  if (value < 0) magnitude = 0ULL - magnitude;
  std::string digits = std::to_string(magnitude);
  std::string text;
  for (size_t i = 0; i < digits.size(); ++i) {
    if (i > 0 && (digits.size() - i) % 3 == 0) text += ',';
    text += digits[i];
  }
  return value < 0 ? "-" + text : text;
}
