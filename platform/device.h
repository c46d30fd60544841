#pragma once
#include <filesystem>
#include <string>

#include "platform/math.h"

struct SafeArea {
  float x = 0, y = 0, width = 0, height = 0;
};

// What the game may ask of the device it runs on.
struct DeviceInfo {
  std::string uniqueIdentifier;  // made once per data folder and kept
  std::string model = "Desktop";
  std::string operatingSystem;
  int width = 1080;  // the game screen, in pixels
  int height = 1920;
  int refreshRate = 60;
  float dpi = 420;
  SafeArea safeArea{0, 0, 1080, 1920};

  // Reads the identifier from the data folder, or makes and stores one.
  static std::string LoadOrCreateIdentifier(const std::filesystem::path& dataFolder);
};
