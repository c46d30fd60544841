/*
 * Appends messages to an in-memory list and echoes some of them to standard error; the append
 * comes before the echo test, so a line kept off the console can still be found by Contains.
 */
#include "platform/log.h"

#include <iostream>

void Log::Write(Level level, const std::string& message) {
  lines.push_back({level, message});
  if (level == Level::Info && !echoInfo) return;
  std::cerr << LevelName(level) << ": " << message << '\n';
}

const char* Log::LevelName(Level level) {
  switch (level) {
    case Level::Info: return "info";
    case Level::Warning: return "warning";
    case Level::Error: break;
  }
  return "error";
}

bool Log::Contains(const std::string& text) const {
  for (auto& line : lines)
    if (line.message.find(text) != std::string::npos) return true;
  return false;
}
