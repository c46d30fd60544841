#pragma once
#include <cstdint>
#include <filesystem>
#include <vector>

class Assets;

// The picture a share carries: a board in the game's own colours, with a few
// lines nearly complete. `assets` must hold the game's pictures. PNG bytes.
std::vector<uint8_t> MakeSharePicture(const Assets& assets);

// Writes the picture as Config::shareImageName directly in `folder`; false
// when it cannot be written.
bool WriteSharePicture(const std::filesystem::path& folder);
