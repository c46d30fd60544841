#pragma once
#include <string>

// A short message that slides in from the packaged template "Message" and
// removes itself after a while.
class Toast {
 public:
  enum class Position { top = 0, bottom = 1 };
  // Every toast slides to the same place; position does not change it.
  static void ShowMessage(const std::string& message, Position position, float duration);
};
