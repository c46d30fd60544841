/*
 * Writes key and value pairs as one text and reads such a text back into a map. Nothing is
 * escaped, so keys and values must be free of "|" and "=" to come back unchanged.
 */
#include "board/rules/pair_list.h"

#include <cctype>

namespace {
// Keeps empty pieces, even a last one: "a=" gives "a" and "", so an entry with an empty value
// still has its two parts.
std::vector<std::string> Split(const std::string& text, char separator) {
  std::vector<std::string> pieces;
  size_t start = 0;
  for (size_t at; (at = text.find(separator, start)) != std::string::npos; start = at + 1)
    pieces.push_back(text.substr(start, at - start));
  pieces.push_back(text.substr(start));
  return pieces;
}

std::string Trim(const std::string& text) {
  // The casts matter because isspace is undefined for negative char values.
  size_t begin = 0, end = text.size();
  while (begin < end && std::isspace(static_cast<unsigned char>(text[begin]))) ++begin;
  while (end > begin && std::isspace(static_cast<unsigned char>(text[end - 1]))) --end;
  return text.substr(begin, end - begin);
}
}  // namespace

std::string PairListToString(const PairList& entries) {
  std::string text;
  for (auto& [key, value] : entries) {
    if (!text.empty()) text += '|';
    text += key + "=" + value;
  }
  return text;
}

std::map<std::string, std::string> PairListFromString(const std::string& data) {
  std::map<std::string, std::string> map;
  std::string trimmed = Trim(data);
  if (trimmed.empty()) return map;
  for (const std::string& piece : Split(trimmed, '|')) {
    std::vector<std::string> parts = Split(piece, '=');
    if (parts.size() == 2) map[parts[0]] = parts[1];
  }
  return map;
}
