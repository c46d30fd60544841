/*
 * Follows Linux's /proc link to the running executable.
 */
#include "platform/executable_folder.h"

std::filesystem::path ExecutableFolder() {
  std::error_code error;
  // Passing error keeps a missing /proc from throwing.
  std::filesystem::path program = std::filesystem::read_symlink("/proc/self/exe", error);
  return error ? std::filesystem::path() : program.parent_path();
}
