#pragma once
#include <cstdint>
#include <functional>
#include <optional>
#include <string>
#include <vector>

#include "platform/lettering.h"
#include "platform/math.h"

class Assets;

// The picture a share carries, in the game's own colours. `assets` must hold
// the game's pictures.
struct SharePicture {
  static constexpr int SIZE = 512;  // pixels, both ways
  std::vector<Color32> pixels;      // SIZE rows of SIZE, top row first
};
// The packaged picture: a board with a few lines nearly complete.
SharePicture DrawSharePicture(const Assets& assets);

// What a share made in the game shows: the game's name, a number under its
// caption, "New best!" when it was one, a small picture of the board as it
// is or the emblem, and the game's address.
struct ShareCard {
  std::string caption;  // "SCORE" or "BEST"
  int number = 0;
  // Ten rows of ten: '.' for an empty cell, else the colour index as a digit.
  std::optional<std::vector<std::string>> board;
  bool isNewBest = false;
};
// A line of text in the game's fonts (Engine::Letters); the card's words are
// left out where it is empty or gives nothing.
using ShareLetters = std::function<Lettering(const std::string& text, int pixelSize, bool isBold)>;
SharePicture DrawShareCard(const Assets& assets, const ShareCard& card, const ShareLetters& letters);
// The card drawn with the running engine's pictures, as the bytes of a PNG file.
std::vector<uint8_t> ShareCardPng(const ShareCard& card);
