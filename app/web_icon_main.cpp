// tessarune-web-icon: writes the home-screen icons into a folder at build time.
#include <iostream>
#include <string>
#include <utility>

#include "platform/assets.h"
#include "platform/sdl/png_file.h"
#include "scenes/app_icon.h"
#include "scenes/game_assets.h"

int main(int argc, char** argv) {
  if (argc != 2) {
    std::cerr << "usage: tessarune-web-icon FOLDER\n";
    return 2;
  }
  Assets assets;
  RegisterGameAssets(assets);
  // Each prefix meets both sizes, which gives four files: icon-192.png, icon-512.png,
  // icon-maskable-192.png and icon-maskable-512.png.
  const std::pair<IconPurpose, const char*> purposes[] = {{IconPurpose::Any, "icon-"},
                                                           {IconPurpose::Maskable, "icon-maskable-"}};
  for (auto [purpose, prefix] : purposes)
    for (int size : {192, 512}) {
      std::filesystem::path file = std::filesystem::path(argv[1]) / (prefix + std::to_string(size) + ".png");
      std::string problem;
      if (!SavePng(file, size, size, DrawAppIcon(assets, size, purpose), problem)) {
        std::cerr << "tessarune-web-icon: cannot write " << file.string() << " (" << problem << ")\n";
        // The first failure ends the run. Icons written before it stay in the folder, so a
        // non-zero exit can leave a partial set.
        return 1;
      }
    }
  return 0;
}
