#pragma once
#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

// A text file's lines, without their line ends; none when it cannot be read.
inline std::vector<std::string> ReadLines(const std::filesystem::path& file) {
  std::vector<std::string> lines;
  std::ifstream in(file);
  for (std::string line; std::getline(in, line);) lines.push_back(line);
  return lines;
}
