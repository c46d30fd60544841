#pragma once
#include <string>
#include <utility>

// The dark and light shader colours of text drawn in one block colour, as
// colour codes ("#" and six hexadecimal digits).
struct TextShaderColor {
  TextShaderColor(std::string dark, std::string light) : dark(std::move(dark)), light(std::move(light)) {}
  std::string dark;
  std::string light;
};
