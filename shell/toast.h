#pragma once
#include <optional>
#include <string>

#include "platform/device.h"

// A short message from the packaged template "Message" that removes itself
// after a while. It slides up to the middle of the lower screen, or, where the
// screen has set a room for it, pops up in that room, shaped and scaled to fit.
class Toast {
 public:
  enum class Position { top = 0, bottom = 1 };
  // A screen's room for toasts: a rectangle in screen pixels, and the pixels
  // per interface unit that screen is drawn at, which a toast is never larger than.
  struct Room {
    SafeArea pixels;
    float pixelsPerUnit = 1;
  };
  // Every toast goes to the same place; position does not change it.
  static void ShowMessage(const std::string& message, Position position, float duration);
  // Set by the screen that has a room; nullopt when it goes.
  static void SetRoom(std::optional<Room> room);
  static const std::optional<Room>& CurrentRoom();
};
