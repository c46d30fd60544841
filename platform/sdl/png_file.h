#pragma once
#include <filesystem>
#include <string>
#include <vector>

#include "platform/math.h"

// Writes `pixels` (width by height, top row first) as a compressed PNG
// file. False, with the reason in problem, when it cannot: sizes that do not
// match the pixels, or a file that cannot be written.
bool SavePng(const std::filesystem::path& file, int width, int height, const std::vector<Color32>& pixels,
             std::string& problem);
