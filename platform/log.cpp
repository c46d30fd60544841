#include "platform/log.h"

#include <iostream>

void Log::Write(Level level, const std::string& message) {
  lines.push_back({level, message});
  if (level == Level::Info && !echoInfo) return;
  const char* prefix = level == Level::Error ? "error: " : level == Level::Warning ? "warning: " : "";
  std::cerr << prefix << message << '\n';
}

bool Log::Contains(const std::string& text) const {
  for (auto& line : lines)
    if (line.message.find(text) != std::string::npos) return true;
  return false;
}
