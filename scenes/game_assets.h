#pragma once
#include <string>
#include <vector>

class Assets;

// The block colours, in colour-index order; pictures carry these names.
const std::vector<std::string>& BlockColorNames();
// Registers every picture and sound the scenes use.
void RegisterGameAssets(Assets& assets);
