#pragma once
#include <map>
#include <string>
#include <utility>
#include <vector>

// The text form of a map: entries "key=value" joined by "|", in order.
using PairList = std::vector<std::pair<std::string, std::string>>;

std::string PairListToString(const PairList& entries);
// Skips empty pieces and pieces without exactly one "="; trims the text's ends.
// A repeated key keeps its last value.
std::map<std::string, std::string> PairListFromString(const std::string& data);
