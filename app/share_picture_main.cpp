// tessarune-share-picture: writes the packaged share picture into a folder at build time.
#include <iostream>

#include "scenes/share_picture.h"

int main(int argc, char** argv) {
  if (argc != 2) {
    std::cerr << "usage: tessarune-share-picture FOLDER\n";
    return 2;
  }
  if (!WriteSharePicture(argv[1])) {
    std::cerr << "tessarune-share-picture: cannot write into " << argv[1] << '\n';
    return 1;
  }
  return 0;
}
