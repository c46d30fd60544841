// tessarune-web-icon: writes the home-screen icons into a folder at build time.
#include <fstream>
#include <iostream>
#include <string>

#include "platform/assets.h"
#include "scenes/app_icon.h"
#include "scenes/game_assets.h"

int main(int argc, char** argv) {
  if (argc != 2) {
    std::cerr << "usage: tessarune-web-icon FOLDER\n";
    return 2;
  }
  Assets assets;
  RegisterGameAssets(assets);
  for (int size : {192, 512}) {
    std::string path = std::string(argv[1]) + "/icon-" + std::to_string(size) + ".png";
    std::vector<uint8_t> png = MakeAppIcon(assets, size);
    std::ofstream out(path, std::ios::binary | std::ios::trunc);
    out.write(reinterpret_cast<const char*>(png.data()), std::streamsize(png.size()));
    if (!out) {
      std::cerr << "tessarune-web-icon: cannot write " << path << '\n';
      return 1;
    }
  }
  return 0;
}
