#pragma once

// The "Vibration" setting and the game's buzzes, sent through the front end's
// haptics client; nothing buzzes while the setting is off.
namespace Vibration {
bool IsOn();
void SetOn(bool isOn);
// A short buzz for one line, a double one for a combo of two or more.
void LinesCleared(int lines);
void GameOver();
}  // namespace Vibration
