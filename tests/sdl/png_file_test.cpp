/*
 * Checks PNG output by decoding it again with SDL_image and comparing every pixel with the ones
 * that went in. Pictures made on the spot go through SavePng to a temporary folder or through
 * EncodePng in memory, and both decoding paths meet in one helper that turns any surface into RGBA
 * pixels. Later tests draw share cards with a real offscreen engine supplying the letters. They
 * check the encoded size and, by comparing cards drawn with and without words, where the words
 * land.
 */
#include "platform/sdl/png_file.h"

#include <SDL.h>
#include <SDL_image.h>
#include <gtest/gtest.h>
#include <stdlib.h>

#include <algorithm>
#include <functional>
#include <tuple>

#include "effects/share_picture.h"
#include "platform/assets.h"
#include "offscreen_engine.h"
#include "platform/executable_folder.h"
#include "platform/png_encoding.h"
#include "scenes/game_assets.h"

namespace fs = std::filesystem;

namespace {
// Reads a PNG back as RGBA pixels, by SDL_image's loader; empty when it does not load.
std::vector<Color32> Loaded(SDL_Surface* loaded, int& width, int& height) {
  // Takes over the surface and frees it. On null, width and height keep the values the caller gave
  // them.
  if (!loaded) return {};
  SDL_Surface* rgba = SDL_ConvertSurfaceFormat(loaded, SDL_PIXELFORMAT_RGBA32, 0);
  SDL_FreeSurface(loaded);
  width = rgba->w, height = rgba->h;
  std::vector<Color32> pixels;
  for (int y = 0; y < height; ++y) {
    // Rows are found by pitch, since SDL may pad them beyond width * 4 bytes.
    const auto* row = static_cast<const uint8_t*>(rgba->pixels) + y * rgba->pitch;
    for (int x = 0; x < width; ++x) pixels.push_back({row[x * 4], row[x * 4 + 1], row[x * 4 + 2], row[x * 4 + 3]});
  }
  SDL_FreeSurface(rgba);
  return pixels;
}
// A pixel of noise, the same for the same number.
Color32 Noise(int i) {
  // Unsigned arithmetic wraps, so the large products are well defined. Alpha is fixed at 255:
  // Noise(0), for one, is opaque black.
  uint32_t v = uint32_t(i) * 2654435761u;
  v ^= v >> 13, v *= 0x5bd1e995u, v ^= v >> 15;
  return {uint8_t(v), uint8_t(v >> 8), uint8_t(v >> 16), 255};
}

std::vector<Color32> Load(const fs::path& file, int& width, int& height) {
  return Loaded(IMG_Load(file.c_str()), width, height);
}
std::vector<Color32> Decode(const std::vector<uint8_t>& png, int& width, int& height) {
  // The stream reads straight from the vector's memory without copying it, and the 1 tells
  // SDL_image to close the stream when done.
  return Loaded(IMG_Load_RW(SDL_RWFromConstMem(png.data(), int(png.size())), 1), width, height);
}

// Gives each test a new folder of its own and removes it with all its contents afterwards.
class PngFile : public ::testing::Test {
 protected:
  PngFile() {
    std::string pattern = (fs::temp_directory_path() / "tessarune-png-XXXXXX").string();
    // mkdtemp writes the chosen name over the six X's, so it needs the string's own writable
    // buffer.
    folder = mkdtemp(pattern.data());
  }
  ~PngFile() override { fs::remove_all(folder); }
  fs::path folder;
};
}  // namespace

TEST_F(PngFile, ReadsBackPixelForPixelWithTransparencyAndIsCompressed) {
  constexpr int W = 64, H = 48;
  std::vector<Color32> pixels;
  // The products stay within a byte: 63 * 4 is 252 and 47 * 5 is 235. The left 32 columns are
  // opaque, the rest have alpha 90.
  for (int y = 0; y < H; ++y)
    for (int x = 0; x < W; ++x) pixels.push_back({uint8_t(x * 4), uint8_t(y * 5), 200, uint8_t(x < W / 2 ? 255 : 90)});
  std::string problem;
  ASSERT_TRUE(SavePng(folder / "a.png", W, H, pixels, problem)) << problem;
  int width = 0, height = 0;
  EXPECT_EQ(Load(folder / "a.png", width, height), pixels);
  EXPECT_EQ(width, W);
  EXPECT_EQ(height, H);
  // Uncompressed, the pixels alone would take 64 * 48 * 4 = 12288 bytes.
  EXPECT_LT(fs::file_size(folder / "a.png"), uintmax_t(W * H * 4)) << "stored compressed";
}

TEST_F(PngFile, RefusesPixelsThatDoNotMatchTheSizeAndAFolderItCannotWrite) {
  std::string problem;
  EXPECT_FALSE(SavePng(folder / "b.png", 4, 4, std::vector<Color32>(15), problem));
  EXPECT_FALSE(problem.empty());
  EXPECT_FALSE(fs::exists(folder / "b.png"));
  // Cleared so that the first refusal's message cannot satisfy the check on the second.
  problem.clear();
  // Sixteen pixels do fit 4 by 4, which leaves the absent folder as the reason to refuse.
  EXPECT_FALSE(SavePng(folder / "missing" / "c.png", 4, 4, std::vector<Color32>(16), problem));
  EXPECT_FALSE(problem.empty());
}

TEST(SharePicture, PackagedBesideTheProgramIsAFullSizePictureUnderOneHundredKilobytes) {
  fs::path file = ExecutableFolder() / "share.png";
  ASSERT_TRUE(fs::exists(file)) << file << " is made by the build";
  EXPECT_LT(fs::file_size(file), 100u * 1024);
  int width = 0, height = 0;
  std::vector<Color32> pixels = Load(file, width, height);
  ASSERT_FALSE(pixels.empty()) << IMG_GetError();
  EXPECT_EQ(width, 512);
  EXPECT_EQ(height, 512);
  // Compares the top left corner with the pixel at column 256 of row 256, the middle of the
  // picture.
  EXPECT_NE(pixels.front(), pixels[256 * 512 + 256]) << "a picture, not a blank";
}

TEST(PngEncoding, APictureReadsBackPixelForPixelWhateverItHolds) {
  struct Case {
    const char* name;
    int width, height;
    std::function<Color32(int x, int y)> pixel;
  };
  const std::vector<Case> cases{
      {"one pixel", 1, 1, [](int, int) { return Color32{10, 20, 30, 40}; }},
      {"gradients and transparency", 300, 120,
       [](int x, int y) { return Color32{uint8_t(x), uint8_t(y * 2), uint8_t(x ^ y), uint8_t(255 - x % 200)}; }},
      // Nothing repeats: every byte goes out on its own.
      {"noise", 64, 64, [](int x, int y) { return Noise(y * 64 + x); }},
      // Each row repeats itself after 32 KB, as far back as deflate may reach.
      {"a repeat from the farthest back", 9000, 2, [](int x, int y) { return Noise(y * 8192 + x % 8192); }},
      // As many colours as a palette holds, some of them see-through, and one more.
      {"256 colours", 16, 16, [](int x, int y) { return Color32{uint8_t(x * 16), uint8_t(y * 16), 7, uint8_t(x < 8 ? 255 : 99)}; }},
      {"257 colours", 257, 1, [](int x, int) { return x < 256 ? Color32{uint8_t(x), 0, 0, 255} : Color32{0, 1, 0, 255}; }},
      {"runs of every length", 1, 2000, [](int, int y) {
         // Run r starts at row r * (r + 1) / 2 and is r + 1 rows long: row 0 is run 0, rows 1 and
         // 2 are run 1, rows 3 to 5 are run 2. The last, run 62, starts at row 1953 and is cut off
         // at row 1999.
         int run = 0;
         while ((run + 1) * (run + 2) / 2 <= y) ++run;  // runs of 1, 2, 3, ... rows
         // The product wraps at 256, but 37 is odd, so none of the 63 runs shares its colour with
         // another.
         return Color32{uint8_t(run * 37), 0, 0, 255};
       }},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    std::vector<Color32> pixels;
    for (int y = 0; y < c.height; ++y)
      for (int x = 0; x < c.width; ++x) pixels.push_back(c.pixel(x, y));
    int width = 0, height = 0;
    EXPECT_EQ(Decode(EncodePng(c.width, c.height, pixels), width, height), pixels) << IMG_GetError();
    EXPECT_EQ(width, c.width);
    EXPECT_EQ(height, c.height);
  }
  EXPECT_TRUE(EncodePng(4, 4, std::vector<Color32>(15)).empty()) << "sizes that do not match the pixels";
}

// An engine that draws letters in the game's fonts, with the game's pictures.
struct LetteringEngine {
  // The members are initialised in the order they are declared, so engine already refers to shot's
  // engine when this body runs. Keep shot above engine.
  LetteringEngine() { RegisterGameAssets(engine.GetAssets()); }
  OffscreenEngine shot{64, 64};
  Engine& engine = shot.GetEngine();
  ShareLetters letters = [this](const std::string& text, int size, bool isBold) {
    return engine.Letters(text, size, isBold);
  };
};

// A megabyte of pixels, mostly flat, with lines of text in the game's fonts.
TEST(PngEncoding, AShareCardReadsBackWholeFromAFewKilobytes) {
  LetteringEngine lettering;
  Engine& engine = lettering.engine;
  const ShareLetters& letters = lettering.letters;
  std::vector<std::string> board{"..........", "0123456...", "...6543210", ".1.1.1.1.1", "2222222222",
                                 "3.3.3.3.3.", "..44..44..", "5555555555", "6........6", "0.......0."};
  // One card has a board and a new best, the other has neither, so both layouts pass through the
  // encoder.
  for (const ShareCard& card : {ShareCard{"SCORE", 9876543, board, true}, ShareCard{"BEST", 1234, std::nullopt}}) {
    SCOPED_TRACE(card.caption);
    SharePicture picture = DrawShareCard(engine.GetAssets(), card, letters);
    std::vector<uint8_t> png = EncodePng(SharePicture::SIZE, SharePicture::SIZE, picture.pixels);
    EXPECT_LT(png.size(), 8u * 1024) << "smaller than the 9 KB of the card lettered in squares";
    int width = 0, height = 0;
    EXPECT_EQ(Decode(png, width, height), picture.pixels) << IMG_GetError();
  }
}

// The card's words are the game's own letters: the name, the caption, the
// number, "New best!" only when it was one, and the game's address.
TEST(ShareCardLetters, TheWordsAreDrawnAndNewBestOnlyWhenItWasOne) {
  LetteringEngine lettering;
  Engine& engine = lettering.engine;
  const ShareLetters& letters = lettering.letters;
  // Without glyphs the lettered card would have no words to find, so a machine lacking the font
  // skips the test instead of failing it.
  if (letters("A", 20, false).IsEmpty()) GTEST_SKIP() << "DejaVu Sans is not installed";
  constexpr int SIZE = SharePicture::SIZE;
  ShareCard plain{"SCORE", 1234, std::nullopt}, best = plain;
  best.isNewBest = true;
  // Each picture differs from the one before in a single respect: first the letters are added,
  // then the new best. Comparing neighbours therefore isolates the words, then the ribbon.
  std::vector<Color32> bare = DrawShareCard(engine.GetAssets(), plain, {}).pixels;
  std::vector<Color32> lettered = DrawShareCard(engine.GetAssets(), plain, letters).pixels;
  std::vector<Color32> newBest = DrawShareCard(engine.GetAssets(), best, letters).pixels;
  // Rows of the picture in which the two differ.
  auto rowsApart = [](const std::vector<Color32>& a, const std::vector<Color32>& b) {
    std::vector<int> rows;
    for (int y = 0; y < SIZE; ++y)
      if (!std::equal(a.begin() + y * SIZE, a.begin() + (y + 1) * SIZE, b.begin() + y * SIZE)) rows.push_back(y);
    return rows;
  };
  std::vector<int> words = rowsApart(bare, lettered);
  for (auto [first, last, what] : {std::tuple{18, 70, "the name"}, {88, 110, "the caption"}, {112, 170, "the number"},
                                   {474, 500, "the address"}}) {
    int low = first, high = last;  // Clang before 16 captures no structured binding
    // One differing row inside the band, both ends included, is enough.
    EXPECT_TRUE(std::any_of(words.begin(), words.end(), [low, high](int y) { return y >= low && y <= high; })) << what;
  }
  std::vector<int> ribbon = rowsApart(lettered, newBest);
  ASSERT_FALSE(ribbon.empty()) << "New best! is written";
  // The rows were collected from top to bottom, so front() is the highest row that differs and
  // back() the lowest.
  EXPECT_GE(ribbon.front(), 176);
  EXPECT_LT(ribbon.back(), 222) << "between the number and the board";
}
