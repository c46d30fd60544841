#include "platform/device.h"

#include <fstream>
#include <random>
#include <sstream>

std::string DeviceInfo::LoadOrCreateIdentifier(const std::filesystem::path& dataFolder) {
  std::filesystem::path file = dataFolder / "device-id";
  std::string id;
  if (std::ifstream in(file); in && std::getline(in, id) && id.size() == 32) return id;
  std::random_device source;
  std::ostringstream made;
  for (int i = 0; i < 4; ++i) {
    char part[9];
    std::snprintf(part, sizeof part, "%08x", source());
    made << part;
  }
  id = made.str();
  std::ofstream(file) << id << '\n';
  return id;
}
