#pragma once

class Assets;

// Puts a distinct symbol on every block picture (or takes it away), for
// players who tell the colours apart with difficulty.
void ShowBlockPatterns(Assets& assets, bool isShown);
// The "Block patterns" setting of the running engine.
bool IsBlockPatternsOn();
// Stores the setting and shows it at once.
void SetBlockPatterns(bool isOn);
// Registers every picture and sound the scenes use.
void RegisterGameAssets(Assets& assets);
