#pragma once
#include <filesystem>
#include <optional>
#include <string>
#include <vector>

#include "platform/store.h"

// The last good state of a store, kept in a plain file of its own beside the
// database. SQLite reads whatever write-ahead log or rollback journal lies
// beside its file as the file's own, so a stray one can replace everything
// the file held; this copy is what tells that the data is gone, and what
// brings it back.
struct StoreCopy {
  long long id = 0;          // the store's mark, drawn when it was made
  long long generation = 0;  // the store's commits at the time of the copy
  std::vector<Store::Entry> entries;
};

// The copy as bytes, ending with a checksum of everything before it.
std::string EncodeStoreCopy(const StoreCopy& copy);
// Null for anything but a whole copy: cut short, altered or of another format.
std::optional<StoreCopy> DecodeStoreCopy(const std::string& bytes);

// Replaces the file whole or not at all: the bytes go to a file beside it,
// which is then renamed over it; with isSynced both reach the disk first.
// Returns the reason it failed, or "" once it is done.
std::string WriteFileWhole(const std::filesystem::path& file, const std::string& bytes, bool isSynced);
// The file's bytes, or null when it cannot be read as a plain file.
std::optional<std::string> ReadWholeFile(const std::filesystem::path& file);
