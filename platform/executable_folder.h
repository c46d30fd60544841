#pragma once
#include <filesystem>

// The folder of the running program, where a desktop build keeps its
// packaged assets; empty when the system does not say.
std::filesystem::path ExecutableFolder();
