/*
 * Names the running system and keeps a 32-character identifier in a file, so that later runs read
 * the same one back.
 */
#include "platform/device.h"

#include <fstream>
#include <random>
#include <sstream>

#if !defined(_WIN32)
#include <sys/utsname.h>
#endif

std::string DeviceInfo::OperatingSystemName() {
#if defined(_WIN32)
  return "Windows";  // FIXME: no version; no Windows build is made yet
#else
  utsname system{};
  if (uname(&system) != 0) return "Unknown";
  return std::string(system.sysname) + " " + system.release;
#endif
}

std::string DeviceInfo::LoadOrCreateIdentifier(const std::filesystem::path& dataFolder) {
  std::filesystem::path file = dataFolder / "device-id";
  std::string id;
  // A missing file or a first line of another length falls through to making a new identifier,
  // which replaces the file's content.
  if (std::ifstream in(file); in && std::getline(in, id) && id.size() == 32) return id;
  std::random_device source;
  std::ostringstream made;
  for (int i = 0; i < 4; ++i) {
    char part[9];
    // Eight hex digits and the terminator fill the nine bytes; four parts give 32 characters.
    std::snprintf(part, sizeof part, "%08x", source());
    made << part;
  }
  id = made.str();
  std::ofstream(file) << id << '\n';
  return id;
}
