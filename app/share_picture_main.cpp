// tessarune-share-picture: writes the packaged share picture into a folder at build time.
#include <iostream>
#include <string>

#include "effects/share_picture.h"
#include "platform/assets.h"
#include "platform/sdl/png_file.h"
#include "scenes/game_assets.h"
#include "shell/config.h"

// Exits with 2 for a wrong argument count and 1 when the picture cannot be written, so a build
// step can stop on either.
int main(int argc, char** argv) {
  if (argc != 2) {
    std::cerr << "usage: tessarune-share-picture FOLDER\n";
    return 2;
  }
  Assets assets;
  // Registered before drawing, since these assets are all that DrawSharePicture is handed.
  RegisterGameAssets(assets);
  SharePicture picture = DrawSharePicture(assets);
  std::filesystem::path file = std::filesystem::path(argv[1]) / Config::shareImageName;
  std::string problem;
  if (!SavePng(file, SharePicture::SIZE, SharePicture::SIZE, picture.pixels, problem)) {
    std::cerr << "tessarune-share-picture: cannot write " << file.string() << " (" << problem << ")\n";
    return 1;
  }
  return 0;
}
