/*
 * Turns a store's entries into a self-checking text form and back, and reads and replaces whole
 * files on disk. Encoding writes a header, the two numbers and one record per entry, then a
 * checksum trailer; decoding verifies that trailer before a Reader consumes the rest from front to
 * back. The two halves share the record format, so a change to one needs the same change in the
 * other. The file functions treat the bytes as opaque and report failure through their return
 * values.
 */
#include "platform/store_copy.h"

#include <fcntl.h>
#include <unistd.h>

#include <cerrno>
#include <charconv>
#include <cstdint>
#include <cstring>
#include <fstream>
#include <iterator>

namespace fs = std::filesystem;

namespace {
constexpr std::string_view HEADER = "tessarune store copy 1\n";
constexpr std::string_view END = "end ";

uint64_t Checksum(std::string_view bytes) {
  uint64_t hash = 14695981039346656037ull;  // FNV-1a
  for (unsigned char c : bytes) hash = (hash ^ c) * 1099511628211ull;
  return hash;
}

// Fills the digits from the last to the first and keeps leading zeros, so the result has 16
// characters whatever the value: 255 gives fourteen zeros and "ff".
std::string Hex(uint64_t value) {
  char digits[16];
  for (int i = 15; i >= 0; --i, value >>= 4) digits[i] = "0123456789abcdef"[value & 0xf];
  return std::string(digits, 16);
}

// Reads the copy front to back; any step that finds something else fails it.
class Reader {
 public:
  explicit Reader(std::string_view bytes) : rest(bytes) {}
  bool Literal(std::string_view expected) {
    if (rest.substr(0, expected.size()) != expected) return false;
    rest.remove_prefix(expected.size());
    return true;
  }
  // A decimal number ended by `end`.
  bool Number(long long& value, char end) {
    auto [stop, error] = std::from_chars(rest.data(), rest.data() + rest.size(), value);
    // The end test must come before *stop, which would otherwise read past the view. A number too
    // large for long long fails here through error.
    if (error != std::errc() || stop == rest.data() + rest.size() || *stop != end) return false;
    rest.remove_prefix(size_t(stop - rest.data()) + 1);
    return true;
  }
  // A length, a space, then that many bytes and `end`.
  bool Sized(std::string& text, char end) {
    long long length = 0;
    // The sign is tested before the cast, and a length equal to what remains is refused because
    // the byte after the text must exist too.
    if (!Number(length, ' ') || length < 0 || size_t(length) >= rest.size() || rest[size_t(length)] != end)
      return false;
    text.assign(rest.substr(0, size_t(length)));
    rest.remove_prefix(size_t(length) + 1);
    return true;
  }
  bool Entry(Store::Entry& entry) {
    if (Literal("i ")) {
      long long value = 0;
      if (!Sized(entry.key, ' ') || !Number(value, '\n')) return false;
      entry.integer = value;
      return true;
    }
    return Literal("t ") && Sized(entry.key, ' ') && Sized(entry.text, '\n');
  }
  std::string_view rest;
};
}  // namespace

std::string EncodeStoreCopy(const StoreCopy& copy) {
  std::string bytes(HEADER);
  bytes += "id " + std::to_string(copy.id) + "\ngeneration " + std::to_string(copy.generation) + "\n";
  for (const Store::Entry& entry : copy.entries) {
    // The byte count lets keys and texts hold spaces and newlines: key "a b" with integer 7
    // becomes "i 3 a b 7" and a newline.
    std::string key = std::to_string(entry.key.size()) + " " + entry.key + " ";
    if (entry.integer)
      bytes += "i " + key + std::to_string(*entry.integer) + "\n";
    else
      bytes += "t " + key + std::to_string(entry.text.size()) + " " + entry.text + "\n";
  }
  uint64_t sum = Checksum(bytes);
  return bytes + std::string(END) + Hex(sum) + "\n";
}

std::optional<StoreCopy> DecodeStoreCopy(const std::string& bytes) {
  // Searches from the back, since a key or text may itself contain the marker; the hex digits
  // after the real one cannot.
  size_t end = bytes.rfind(END);
  if (end == std::string::npos || bytes.compare(end, std::string::npos, std::string(END) + Hex(Checksum(std::string_view(bytes).substr(0, end))) + "\n") != 0)
    return std::nullopt;
  Reader reader(std::string_view(bytes).substr(0, end));
  StoreCopy copy;
  if (!reader.Literal(HEADER) || !reader.Literal("id ") || !reader.Number(copy.id, '\n') ||
      !reader.Literal("generation ") || !reader.Number(copy.generation, '\n'))
    return std::nullopt;
  while (!reader.rest.empty()) {
    Store::Entry entry;
    if (!reader.Entry(entry)) return std::nullopt;
    copy.entries.push_back(std::move(entry));
  }
  return copy;
}

std::string WriteFileWhole(const fs::path& file, const std::string& bytes, bool isSynced) {
  fs::path beside = file;
  beside += ".new";
  int fd = open(beside.c_str(), O_WRONLY | O_CREAT | O_TRUNC | O_CLOEXEC, 0600);
  if (fd < 0) return std::strerror(errno);
  size_t written = 0;
  while (written < bytes.size()) {
    ssize_t n = write(fd, bytes.data() + written, bytes.size() - written);
    // An interrupted write is tried again; a partial one goes on from the bytes already written.
    if (n < 0 && errno == EINTR) continue;
    if (n <= 0) break;
    written += size_t(n);
  }
  int failure = written == bytes.size() ? 0 : errno ? errno : ENOSPC;
  // Synced before the rename, so that a crash cannot leave the final name on contents that never
  // reached the disk.
  if (!failure && isSynced && fsync(fd) != 0) failure = errno;
  if (close(fd) != 0 && !failure) failure = errno;
  if (!failure && std::rename(beside.c_str(), file.c_str()) != 0) failure = errno;
  if (failure) {
    // Only the new file is removed; the previous one still stands under its own name.
    unlink(beside.c_str());
    return std::strerror(failure);
  }
  // The rename is on disk once the folder is.
  if (isSynced) {
    fs::path folder = file.parent_path().empty() ? fs::path(".") : file.parent_path();
    if (int dir = open(folder.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC); dir >= 0) {
      fsync(dir);
      close(dir);
    }
  }
  return "";
}

std::optional<std::string> ReadWholeFile(const fs::path& file) {
  std::error_code error;
  if (!fs::is_regular_file(file, error)) return std::nullopt;
  std::ifstream in(file, std::ios::binary);
  if (!in) return std::nullopt;
  std::string bytes((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
  if (in.bad()) return std::nullopt;
  return bytes;
}
