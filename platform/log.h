#pragma once
#include <string>
#include <vector>

// The engine log at three levels. Every line is kept (tests read them back);
// warnings and errors are also written to standard error, information lines
// too while echoInfo is set. Each written line starts with its level:
// "info: ", "warning: ", "error: ".
class Log {
 public:
  enum class Level { Info, Warning, Error };
  struct Line {
    Level level;
    std::string message;
  };

  void Info(const std::string& message) { Write(Level::Info, message); }
  void Warning(const std::string& message) { Write(Level::Warning, message); }
  void Error(const std::string& message) { Write(Level::Error, message); }
  void Write(Level level, const std::string& message);

  static const char* LevelName(Level level);  // "info", "warning", "error"

  const std::vector<Line>& Lines() const { return lines; }
  bool Contains(const std::string& text) const;
  void Clear() { lines.clear(); }
  bool echoInfo = false;  // also write information lines to standard error

 private:
  std::vector<Line> lines;
};
