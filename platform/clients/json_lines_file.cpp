#include "platform/clients/json_lines_file.h"

JsonLinesFile::JsonLinesFile(std::filesystem::path path, uintmax_t cap) : path(std::move(path)), cap(cap) {}

std::filesystem::path JsonLinesFile::OldPath() const {
  std::filesystem::path old = path;
  old += ".1";
  return old;
}

bool JsonLinesFile::Open() {
  std::error_code error;
  std::filesystem::create_directories(path.parent_path(), error);
  out.open(path, std::ios::binary | std::ios::app);
  if (!out) return false;
  // Earlier launches' lines count towards the cap.
  uintmax_t existing = std::filesystem::file_size(path, error);
  size = error ? 0 : existing;
  return true;
}

void JsonLinesFile::Rotate() {
  out.close();
  std::error_code error;
  std::filesystem::rename(path, OldPath(), error);
  size = 0;
}

bool JsonLinesFile::Append(const std::string& line) {
  if (!out.is_open() && !Open()) return false;
  uintmax_t bytes = line.size() + 1;
  if (size > 0 && size + bytes > cap) {
    Rotate();
    if (!Open()) return false;
  }
  // One write for the whole line, so that a line is not split across two
  // flushes of the stream.
  std::string record = line + '\n';
  out.write(record.data(), std::streamsize(record.size()));
  out.flush();
  if (!out) {
    // Try afresh next time; the disk may have room again by then.
    out.close();
    out.clear();
    return false;
  }
  size += bytes;
  return true;
}
