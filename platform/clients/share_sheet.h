#pragma once
#include <filesystem>
#include <functional>
#include <memory>
#include <string>

class Log;

// The device's native share sheet: shares one file with a subject and a text.
class ShareSheet {
 public:
  // Told what the player should hear, when the sheet shows nothing of its own.
  using Told = std::function<void(const std::string& notice)>;
  virtual ~ShareSheet() = default;
  // Opens the sheet over the app. No content type is given; the sheet tells
  // from the file. `told` runs at most once, on the main thread, perhaps
  // after Share has returned (once a clipboard write has finished); never
  // when the sheet showed itself.
  virtual void Share(const std::filesystem::path& file, const std::string& subject, const std::string& text,
                     Told told) = 0;
};

// A sheet for a machine that has none: each share writes "Sharing is not
// available here" to the log as a warning. Keeps `log`, which must outlive it.
std::shared_ptr<ShareSheet> MakeUnavailableShareSheet(Log& log);

// A desktop's share: there is no sheet, so the text (which ends with the
// game's link) goes on the clipboard, and the picture stays where the game
// saved it, in the data folder. The player is told both, or that the
// clipboard could not be written. Keeps `log`, which must outlive it.
class ClipboardShareSheet : public ShareSheet {
 public:
  static constexpr const char* COPIED = "Link copied · picture saved";
  static constexpr const char* NOT_COPIED = "Could not copy the link · picture saved";
  // Puts text on the clipboard; false, with the reason in problem, when it cannot.
  using Clipboard = std::function<bool(const std::string& text, std::string& problem)>;

  ClipboardShareSheet(Clipboard clipboard, Log& log) : clipboard(std::move(clipboard)), log(log) {}
  void Share(const std::filesystem::path& file, const std::string& subject, const std::string& text,
             Told told) override;

 private:
  Clipboard clipboard;
  Log& log;
};
