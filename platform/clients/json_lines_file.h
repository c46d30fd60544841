#pragma once
#include <cstdint>
#include <filesystem>
#include <fstream>
#include <string>

// A file of text lines that never grows past its cap: when the next line
// would take it past, the file is renamed with the suffix ".1" (replacing the
// one before) and a fresh file begins. Opened on the first line, so a file
// that is never written to is never made.
class JsonLinesFile {
 public:
  static constexpr uintmax_t DEFAULT_CAP = 1024 * 1024;

  explicit JsonLinesFile(std::filesystem::path path, uintmax_t cap = DEFAULT_CAP);
  // Appends line and a line break, flushed at once so that a process that is
  // killed keeps what it wrote. A line that cannot be written (full disk, no
  // such folder) is dropped; false then.
  bool Append(const std::string& line);
  const std::filesystem::path& Path() const { return path; }
  std::filesystem::path OldPath() const;

 private:
  bool Open();
  void Rotate();

  std::filesystem::path path;
  uintmax_t cap;
  uintmax_t size = 0;  // bytes in the file, as far as this writer knows
  std::ofstream out;
};
