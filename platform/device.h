#pragma once
#include <filesystem>
#include <string>

#include "platform/math.h"

// A rectangle of the screen in pixels, origin at the top left.
struct SafeArea {
  float x = 0, y = 0, width = 0, height = 0;
  bool IsEmpty() const { return width <= 0 || height <= 0; }
  bool operator==(const SafeArea&) const = default;
};

// The screen as a front end measures it. Every front end hands the engine one
// of these at start and again whenever the window changes.
struct ScreenMetrics {
  int width = 1080;  // the pixels the game draws on
  int height = 1920;
  float dpi = 0;      // 0: the platform reports none; the engine keeps the value it has
  SafeArea safeArea;  // empty: the whole screen is safe
  bool operator==(const ScreenMetrics&) const = default;
};

// What the game may ask of the device it runs on.
struct DeviceInfo {
  std::string uniqueIdentifier;  // made once per data folder and kept
  std::string model = "Desktop";
  std::string operatingSystem = OperatingSystemName();
  // The screen, as Engine::SetScreen last set it.
  int width = 1080;  // pixels
  int height = 1920;
  int refreshRate = 60;
  float dpi = 420;
  SafeArea safeArea{0, 0, 1080, 1920};  // never empty

  // The running system's name and version, "Linux 6.1.0-18-amd64".
  static std::string OperatingSystemName();
  // Reads the identifier from the data folder, or makes and stores one.
  static std::string LoadOrCreateIdentifier(const std::filesystem::path& dataFolder);
};
