#include "platform/sdl/png_file.h"

#include <SDL.h>
#include <SDL_image.h>
#include <gtest/gtest.h>
#include <stdlib.h>

#include <fstream>

#include "platform/executable_folder.h"
#include "platform/png_encoding.h"

namespace fs = std::filesystem;

namespace {
// Reads a PNG back as RGBA pixels; empty when it does not load.
std::vector<Color32> Load(const fs::path& file, int& width, int& height) {
  SDL_Surface* loaded = IMG_Load(file.c_str());
  if (!loaded) return {};
  SDL_Surface* rgba = SDL_ConvertSurfaceFormat(loaded, SDL_PIXELFORMAT_RGBA32, 0);
  SDL_FreeSurface(loaded);
  width = rgba->w, height = rgba->h;
  std::vector<Color32> pixels;
  for (int y = 0; y < height; ++y) {
    const auto* row = static_cast<const uint8_t*>(rgba->pixels) + y * rgba->pitch;
    for (int x = 0; x < width; ++x) pixels.push_back({row[x * 4], row[x * 4 + 1], row[x * 4 + 2], row[x * 4 + 3]});
  }
  SDL_FreeSurface(rgba);
  return pixels;
}

class PngFile : public ::testing::Test {
 protected:
  PngFile() {
    std::string pattern = (fs::temp_directory_path() / "tessarune-png-XXXXXX").string();
    folder = mkdtemp(pattern.data());
  }
  ~PngFile() override { fs::remove_all(folder); }
  fs::path folder;
};
}  // namespace

TEST_F(PngFile, ReadsBackPixelForPixelWithTransparencyAndIsCompressed) {
  constexpr int W = 64, H = 48;
  std::vector<Color32> pixels;
  for (int y = 0; y < H; ++y)
    for (int x = 0; x < W; ++x) pixels.push_back({uint8_t(x * 4), uint8_t(y * 5), 200, uint8_t(x < W / 2 ? 255 : 90)});
  std::string problem;
  ASSERT_TRUE(SavePng(folder / "a.png", W, H, pixels, problem)) << problem;
  int width = 0, height = 0;
  EXPECT_EQ(Load(folder / "a.png", width, height), pixels);
  EXPECT_EQ(width, W);
  EXPECT_EQ(height, H);
  EXPECT_LT(fs::file_size(folder / "a.png"), uintmax_t(W * H * 4)) << "stored compressed";
}

TEST_F(PngFile, RefusesPixelsThatDoNotMatchTheSizeAndAFolderItCannotWrite) {
  std::string problem;
  EXPECT_FALSE(SavePng(folder / "b.png", 4, 4, std::vector<Color32>(15), problem));
  EXPECT_FALSE(problem.empty());
  EXPECT_FALSE(fs::exists(folder / "b.png"));
  problem.clear();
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
  EXPECT_NE(pixels.front(), pixels[256 * 512 + 256]) << "a picture, not a blank";
}

TEST_F(PngFile, AnEncodedPictureReadsBackPixelForPixelWhateverItsSize) {
  // 300 by 120 needs more than one stored block; a single pixel needs one.
  for (auto [w, h] : {std::pair{300, 120}, {1, 1}}) {
    std::vector<Color32> pixels;
    for (int y = 0; y < h; ++y)
      for (int x = 0; x < w; ++x) pixels.push_back({uint8_t(x), uint8_t(y * 2), uint8_t(x ^ y), uint8_t(255 - x % 200)});
    std::vector<uint8_t> bytes = EncodePng(w, h, pixels);
    fs::path file = folder / ("encoded-" + std::to_string(w) + ".png");
    std::ofstream(file, std::ios::binary).write(reinterpret_cast<const char*>(bytes.data()), std::streamsize(bytes.size()));
    int width = 0, height = 0;
    EXPECT_EQ(Load(file, width, height), pixels) << w << "x" << h << ": " << IMG_GetError();
    EXPECT_EQ(width, w);
    EXPECT_EQ(height, h);
  }
  EXPECT_TRUE(EncodePng(4, 4, std::vector<Color32>(15)).empty()) << "sizes that do not match the pixels";
}
