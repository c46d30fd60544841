#pragma once
#include <vector>

#include "platform/clients/haptics.h"
#include "platform/clients/home_screen.h"
#include "platform/clients/share_sheet.h"

class Log;

// The page's share (page_services.js): the system's share sheet with the
// picture as a PNG file where the browser shares files; elsewhere the text,
// which ends with the game's link, goes on the clipboard. The clipboard
// answers later: the player is told with the first frame after it did.
// Keeps `log`, which must outlive it.
class PageShareSheet : public ShareSheet {
 public:
  static constexpr const char* COPIED = "Link copied";
  static constexpr const char* NOT_COPIED = "Could not copy the link";

  explicit PageShareSheet(Log& log) : log(log) {}
  void Share(const std::filesystem::path& file, const std::string& subject, const std::string& text,
             Told told) override;
  // Tells the player what the clipboard answered since the last call; the
  // frame loop calls it, so that no notice opens between frames.
  static void DeliverAnswers();

 private:
  Log& log;
};

// The page's vibration motor, navigator.vibrate where the browser has it
// (Firefox and iOS have none).
class PageHaptics : public Haptics {
 public:
  void Vibrate(const std::vector<int>& pattern) override;
  bool CanVibrate() const override;
};

// Where the page runs in a browser tab that offers no install prompt, the
// steps that browser takes to put it on the home screen (page_services.js).
class PageHomeScreen : public HomeScreen {
 public:
  std::string ManualSteps() override;
};
